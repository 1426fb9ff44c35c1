#pragma once

class ItemInstance;
class KubrinClient;

// The heads-up display.
//
// Stand-in until the HUD exists: the slot counts that the item panes draw.
//
// Frame thread only.
class Gui {
public:
    explicit Gui(KubrinClient& client) : client(client) {}

    // The stack's count with shadow at (x, y) in grey 0xCCCCCC, faint
    // (alpha 0x60) for a stack of count 0; nothing for a null stack or a
    // count below 2 unless `force`.
    void renderSlotText(const ItemInstance* stack, float x, float y, bool force);

private:
    KubrinClient& client;
};
