#pragma once

#include "Core/Math/TilePos.h"
#include "client/gui/IntRect.h"
#include "client/gui/components/InventoryPane.h"
#include "client/gui/screens/BaseContainerScreen.h"
#include "client/gui/screens/ContainerHold.h"
#include "world/item/ItemInstance.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class BlankButton;
class EnchantingBookModel;
class EnchantingMenu;
class ImageButton;
class NinePatchLayer;
class Player;
class TileEntity;
namespace Touch {
class TButton;
class THeader;
} // namespace Touch

// An enchanting table's item and lapis slots, its three offers with their
// level costs, the enchant button, the turning book and the player's level,
// beside the inventory pane. The item slot takes one item; lapis moves by
// tap (one) or hold (a share of the stack over a fixed 500 ms). Offers the
// player cannot pay are covered. Closes when the table goes or the player
// dies.
//
// User-interface thread only.
class EnchantingScreen : public BaseContainerScreen, public Touch::IInventoryPaneCallback {
public:
    static constexpr int32_t kItemId = 0;
    static constexpr int32_t kLapisId = 1;
    static constexpr int32_t kFirstOptionId = 2;
    static constexpr int32_t kEnchantId = 5;
    static constexpr int32_t kBackId = 6;
    static constexpr int32_t kHeaderId = 7;
    // The lapis bar fills over a fixed span, whatever the count.
    static constexpr int32_t kLapisHoldSpanMs = 500;
    static constexpr int32_t kCell = 26;
    static constexpr int32_t kSlotSize = 32;
    // The enchanting table's tile id.
    static constexpr int32_t kTableTileId = 116;
    static constexpr int32_t kLapisItemId = 351;
    static constexpr int32_t kLapisAux = 4;

    // Ids reached by up, down, left and right.
    struct FocusLink {
        std::array<int32_t, 4> to{};
    };

    EnchantingScreen(Player& player, TileEntity& table);
    ~EnchantingScreen() override;

    using BaseContainerScreen::init;
    using Screen::render;
    void init() override;
    void setupPositions() override;
    void render(int32_t pointerX, int32_t pointerY, float partialTicks) override;
    void tick() override;
    void buttonClicked(Button* button) override;
    void handleButtonPress(KubrinClient& owner, uint16_t buttonId) override;
    void handleButtonRelease(KubrinClient& owner, uint16_t buttonId) override;
    void directionChanged(int32_t stick, int32_t direction, int32_t msSinceLastChange) override;
    void directionRepeated(int32_t stick, int32_t direction, int32_t msSinceLastChange) override;

    bool onItemSelected(Touch::InventoryPane& pane, int32_t index) override;
    bool isAllowed(int32_t index) override;
    void getItems(std::vector<const ItemInstance*>& out, Touch::InventoryPane& pane) override;

    // The open menu; null once the player let go of it.
    EnchantingMenu* enchantingMenu() const;
    void rebuildLists();
    // Moves (part of) inventory slot `slot`'s stack into the selected slot.
    bool moveIntoSlot(int32_t slot);
    // Slot 0 or 1 back to the inventory (dropped when it does not fit).
    void takeBack(int32_t slot);
    // Option i (0 to 2) is shown as payable: lapis for it and the levels.
    bool isAffordable(int32_t i) const;
    // The lapis hold step for the held cell and time.
    void updateHold(int32_t cell, int32_t heldMs);
    // The book's step of one tick.
    void tickBook();
    // The page flips of the book at partial tick p.
    static float pageFlip(float f, float offset);

    Player& player;
    TilePos position;
    std::array<std::unique_ptr<BlankButton>, 2> slotButtons;
    std::array<std::unique_ptr<Touch::TButton>, 3> optionButtons;
    std::unique_ptr<Touch::TButton> enchantButton;
    std::unique_ptr<ImageButton> backButton;
    std::unique_ptr<Touch::THeader> header;
    std::array<FocusLink, 8> focusLinks;
    std::unique_ptr<Touch::InventoryPane> pane;
    std::unique_ptr<NinePatchLayer> backgroundLayer;
    std::unique_ptr<NinePatchLayer> slotLayer;
    std::unique_ptr<NinePatchLayer> highlightLayer;
    std::unique_ptr<NinePatchLayer> paneFrameLayer;
    std::unique_ptr<NinePatchLayer> coverLayer;
    std::unique_ptr<EnchantingBookModel> book;
    std::vector<const ItemInstance*> displayItems;
    std::vector<int32_t> displaySlots;
    IntRect paneArea;
    int32_t selectedButton = 0;
    bool slotMode = true;
    bool dirty = false;
    // The lapis hold and the game-pad OK press.
    ContainerHold hold{-1};
    float bookFlip = 0.0f;
    float bookFlipOld = 0.0f;
    float bookFlipTarget = 0.0f;
    float bookFlipSpeed = 0.0f;
    float bookOpen = 0.0f;
    float bookOpenOld = 0.0f;
    ItemInstance bookItem;

private:
    int32_t _takeAmount(const ItemInstance& source, int32_t limit) const;
    void _moveFocus(int32_t direction);
    Button* _button(int32_t id) const;
    void _renderOptions();
    void _renderEnchantButton();
    void _renderBook(float partialTicks);
};
