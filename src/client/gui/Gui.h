#pragma once

#include "Input/RectangleArea.h"
#include "client/input/IConfigListener.h"

#include <cstdint>
#include <string>
#include <vector>

class ItemInstance;
class KubrinClient;

// The heads-up display.
//
// Stand-in until the HUD exists: it keeps the layout record it was given,
// the hot-bar slot count, the pointer position and the turn-interact flag
// the input writes, and draws only the slot counts that the item panes ask
// for.
//
// Frame thread only.
class Gui : public IConfigListener {
public:
    explicit Gui(KubrinClient& client) : client(client) {}

    // The hot bar has 9 slots, 8 in touch mode.
    void onConfigChanged(const Config& changed) override;
    // The hot bar's rectangle in pixels, 25 GUI units up from the bottom
    // edge: for `side` -1 from the left edge to past the slots, for +1 from
    // before the slots to the right edge.
    RectangleArea getToolbarBounds(int32_t side) const;
    // A pointer press at the stored pointer position on the hot bar.
    virtual void handleHotbarPointerPress() {}
    // Message, tip and popup timers.
    virtual void tick() {}
    virtual void render(float partialTicks) { (void)partialTicks; }
    virtual void addMessage(const std::string& sender, const std::string& text) {
        (void)sender;
        (void)text;
    }
    virtual void addTranslatedMessage(const std::string& key, const std::vector<std::string>& parameters) {
        (void)key;
        (void)parameters;
    }
    virtual void showPopupNotice(const std::string& key) { (void)key; }
    virtual void showTipMessage(const std::string& text) { (void)text; }
    virtual void clearMessages() {}
    // The chat shows for a while.
    virtual void showChat() {}
    // The stack's count with shadow at (x, y) in grey 0xCCCCCC, faint
    // (alpha 0x60) for a stack of count 0; nothing for a null stack or a
    // count below 2 unless `force`, nor without a font.
    void renderSlotText(const ItemInstance* stack, float x, float y, bool force);

    KubrinClient& client;
    Config config;
    int32_t slotCount = 9;
    // In pixels.
    int16_t pointerX = 0;
    int16_t pointerY = 0;
    // Held while "button.turn_interact" is.
    bool turnInteract = false;
};
