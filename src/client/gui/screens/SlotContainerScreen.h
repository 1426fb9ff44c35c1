#pragma once

#include "client/gui/components/InventoryPane.h"
#include "client/gui/screens/BaseContainerScreen.h"
#include "client/gui/screens/ContainerHold.h"

#include <cstdint>
#include <memory>
#include <vector>

class BlankButton;
class Container;
class ImageButton;
class NinePatchLayer;
class Player;
class TileEntity;
namespace Touch {
class THeader;
}

// What the furnace and brewing-stand screens share: a pane on the left
// listing the inventory stacks the tile's slots can use, the tile's slots
// as hit areas on the right. The player picks a slot, then stacks in the
// pane to move into it (a tap one item, a hold a growing share, see
// ContainerHold); picking the selected slot again takes it back into the
// inventory. With a game pad the slots (slot mode) or the pane (pane mode)
// have the focus. On a client copy every changed tile slot is reported to
// the host.
//
// User-interface thread only.
class SlotContainerScreen : public BaseContainerScreen, public Touch::IInventoryPaneCallback {
public:
    static constexpr int32_t kBackId = 4;
    static constexpr int32_t kHeaderId = 5;
    static constexpr int32_t kCell = 26;
    static constexpr int32_t kSlotSize = 32;

    // The tile's container, its tile entity and its slot count.
    SlotContainerScreen(std::unique_ptr<BaseContainerMenu> menu, Player& player, Container& container,
                        TileEntity& tile, int32_t slots, const char* header);
    ~SlotContainerScreen() override;

    using BaseContainerScreen::init;
    using Screen::render;
    void init() override;
    void onContainerChanged() override;
    bool handleScroll(float delta) override;
    bool renderGameBehind() const override { return false; }

    bool onItemSelected(Touch::InventoryPane& pane, int32_t index) override;
    void getItems(std::vector<const ItemInstance*>& out, Touch::InventoryPane& pane) override;

    // Rebuilds the list of usable inventory stacks and the pane's count.
    void rebuildLists();
    // One frame's hold step before the pane is drawn.
    void updateHold();
    // One frame holding pane cell `cell` for heldMs.
    void holdCell(int32_t cell, int32_t heldMs);
    // Moves (part of) an inventory stack into tile slot s; whether the
    // inventory's empty-slot count changed.
    bool moveInto(int32_t slot, int32_t inventorySlot);
    // Empties tile slot s into the inventory (or drops what does not fit);
    // the stack taken and how many went into the inventory.
    void takeSlot(int32_t slot);
    // The inventory stack shown in a cell, null past the list or hidden.
    const ItemInstance* stackAt(int32_t cell) const;
    Player& getPlayer() const { return player; }

    Player& player;
    Container& container;
    TileEntity& tile;
    std::unique_ptr<Touch::THeader> header;
    std::unique_ptr<ImageButton> backButton;
    std::vector<std::unique_ptr<BlankButton>> slotButtons;
    std::unique_ptr<Touch::InventoryPane> pane;
    int32_t selectedSlot = 0;
    std::vector<int32_t> slotFocusList;
    int32_t slotFocusIndex = 0;
    bool slotMode = true;
    // Inventory slot of each pane cell.
    std::vector<int32_t> displaySlots;
    // A cell just emptied into a slot, shown empty until the next tick.
    int32_t hiddenCell = -1;
    bool dirty = false;
    ContainerHold hold{-1};
    IntRect paneArea;
    std::unique_ptr<NinePatchLayer> background;
    std::unique_ptr<NinePatchLayer> slotFrame;
    std::unique_ptr<NinePatchLayer> highlight;
    std::unique_ptr<NinePatchLayer> paneFrame;

protected:
    // Whether the inventory stack belongs in the pane.
    virtual bool _listed(const ItemInstance& stack) const = 0;
    // After a stack was taken from slot s: `added` of it went into the
    // inventory (0 when it was dropped).
    virtual void _taken(int32_t slot, const ItemInstance& stack, int32_t added) = 0;
    // Whether the inventory stack can go into the selected slot.
    bool _fitsSelected(const ItemInstance& stack);
    // The pane over the area, its scroll fraction kept.
    void _makePane(const IntRect& area);
    // The shared start of a frame: background, buttons, hold, pane, slots.
    void _renderCommon(int32_t pointerX, int32_t pointerY, float partialTicks);
    void _renderSlot(const BlankButton& slot, bool bottle);
    void _tickPane();
    // Enters pane mode when the pane has cells.
    void _enterPaneMode();
    void _leavePaneMode();
    // Game-pad OK and cancel in pane mode; true when handled.
    bool _paneRelease(uint16_t buttonId);

    int32_t slots;
};
