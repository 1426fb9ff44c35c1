#pragma once

#include "client/gui/components/InventoryPane.h"
#include "client/gui/screens/BaseContainerScreen.h"
#include "client/gui/screens/ContainerHold.h"
#include "world/item/ItemInstance.h"

#include <cstdint>
#include <memory>
#include <vector>

class ChestTileEntity;
class FillingContainer;
class ImageButton;
class NinePatchLayer;
class Player;
namespace Touch {
class THeader;
}

// The player's inventory and an open chest side by side, each a pane of
// cells; choosing a cell moves its stack to the other side (a tap one item,
// a hold a growing share, see ContainerHold) and the moved stack flies to
// the cells where it lands. On a client copy every changed chest slot is
// reported to the host. The game is never drawn behind it.
//
// User-interface thread only.
class ChestScreen : public BaseContainerScreen, public Touch::IInventoryPaneCallback {
public:
    static constexpr int32_t kCloseId = 4;
    static constexpr int32_t kPlayerHeaderId = 5;
    static constexpr int32_t kChestHeaderId = 6;
    static constexpr int32_t kCell = 26;
    static constexpr int32_t kInventoryPaneId = 0;
    static constexpr int32_t kChestPaneId = 1;
    static constexpr double kFlightSeconds = 0.3;
    static constexpr int32_t kCobblestoneId = 4;
    static constexpr int32_t kCobblestoneAchievementCount = 1728;
    static constexpr int32_t kCobblestoneAchievement = 7;

    // One moved stack on its way from a cell to the cell it landed in.
    struct FlyingItem {
        ItemInstance stack;
        double start = 0.0;
        float fromX = 0.0f;
        float fromY = 0.0f;
        float toX = 0.0f;
        float toY = 0.0f;
        Touch::InventoryPane* target = nullptr;
    };

    ChestScreen(Player& player, ChestTileEntity& chest);
    ~ChestScreen() override;

    using BaseContainerScreen::init;
    using Screen::render;
    void init() override;
    void setupPositions() override;
    void tick() override;
    void render(int32_t pointerX, int32_t pointerY, float partialTicks) override;
    void onContainerChanged() override;
    void handleButtonPress(KubrinClient& owner, uint16_t buttonId) override;
    void handleButtonRelease(KubrinClient& owner, uint16_t buttonId) override;
    bool handleBack(bool isDown) override;
    bool handleScroll(float delta) override;
    void buttonClicked(Button* button) override;
    void directionChanged(int32_t stick, int32_t direction, int32_t msSinceLastChange) override;
    void directionRepeated(int32_t stick, int32_t direction, int32_t msSinceLastChange) override;
    bool renderGameBehind() const override { return false; }

    bool onItemSelected(Touch::InventoryPane& pane, int32_t index) override;
    bool isAllowed(int32_t) override { return true; }
    void getItems(std::vector<const ItemInstance*>& out, Touch::InventoryPane& pane) override;

    // One frame's hold of `cell` of the pane for heldMs: the bar, and the
    // whole stack moved once the bar is full.
    void holdCell(Touch::InventoryPane& pane, int32_t cell, int32_t heldMs);
    // Game-pad navigation: 1 up, 2 down, 3 left, 4 right.
    void navigate(int32_t direction);

    // The press-and-hold state every chest screen shares.
    static ContainerHold& hold();

    Player& player;
    ChestTileEntity& chest;
    std::unique_ptr<ImageButton> closeButton;
    std::unique_ptr<Touch::THeader> playerHeader;
    std::unique_ptr<Touch::THeader> chestHeader;
    std::unique_ptr<Touch::InventoryPane> inventoryPane;
    std::unique_ptr<Touch::InventoryPane> chestPane;
    bool inventoryFocused = true;
    std::vector<FlyingItem> flyingItems;
    std::unique_ptr<NinePatchLayer> background;
    std::unique_ptr<NinePatchLayer> paneFrame;

private:
    // Moves from a cell of one side to the other; whether anything moved.
    bool _move(bool fromChest, int32_t cell);
    Touch::InventoryPane* _paneOf(bool chestSide) const;
    FillingContainer& _container(bool chestSide) const;
    // Slot of a cell: the inventory's real slots start after its links.
    int32_t _slotOf(bool chestSide, int32_t cell) const;
    void _clearProgress();
    void _renderFlyingItems();
    void _makePane(std::unique_ptr<Touch::InventoryPane>& pane, const IntRect& area, int32_t paneId,
                   int32_t cells, int32_t columns);
};
