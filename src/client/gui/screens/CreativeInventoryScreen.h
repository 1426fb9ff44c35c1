#pragma once

#include "client/gui/components/InventoryPane.h"
#include "client/gui/screens/Screen.h"
#include "world/item/ItemInstance.h"

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class CategoryButton;
class ImageWithBackground;
class NinePatchLayer;

// The creative catalogue: every stack of the creative list in four category
// tabs, each a pane; choosing a stack puts it into the selected hot-bar
// slot (or swaps two hot-bar slots that already show it). The HUD's hot bar
// shows below. No container menu and no packets: it edits the local
// player's inventory directly.
//
// User-interface thread only.
class CreativeInventoryScreen : public Screen, public Touch::IInventoryPaneCallback {
public:
    static constexpr int32_t kCategories = 4;
    static constexpr int32_t kFirstTabId = 6;
    static constexpr int32_t kCloseId = 5;
    static constexpr int32_t kTabGap = 2;

    CreativeInventoryScreen();
    ~CreativeInventoryScreen() override;

    using Screen::init;
    using Screen::render;
    void init() override;
    void setupPositions() override;
    void render(int32_t pointerX, int32_t pointerY, float partialTicks) override;
    void tick() override;
    void handleButtonPress(KubrinClient& owner, uint16_t buttonId) override;
    bool handleBack(bool isDown) override;
    bool handleScroll(float delta) override;
    void updateTabSelection() override;
    void buttonClicked(Button* button) override;
    void pointerReleased(int32_t x, int32_t y) override;
    void directionChanged(int32_t stick, int32_t direction, int32_t msSinceLastChange) override;
    void directionRepeated(int32_t stick, int32_t direction, int32_t msSinceLastChange) override;
    bool closeOnPlayerHurt() const override { return true; }
    bool allowsHotbarSelection() const override { return true; }

    bool onItemSelected(Touch::InventoryPane& pane, int32_t index) override;
    bool isAllowed(int32_t) override { return true; }
    void getItems(std::vector<const ItemInstance*>& out, Touch::InventoryPane& pane) override;

    // Puts a copy of the stack into the local player's selected hot-bar
    // slot, shows its name and flashes the slot.
    void putInHotbar(const ItemInstance& stack);

    // The process-wide catalogue, built once from Item::creativeItems; list
    // c - 1 holds the stacks of category c in creative-list order.
    static const std::array<std::vector<const ItemInstance*>, kCategories>& getCatalogue();
    // Forgets the catalogue (for a new item registry).
    static void resetCatalogue();

    int32_t tabSize = 24;
    int32_t category = 0;
    // (category 1 to 4, button) in category order.
    std::vector<std::pair<int32_t, std::unique_ptr<CategoryButton>>> tabs;
    CategoryButton* selectedTab = nullptr;
    std::array<std::unique_ptr<Touch::InventoryPane>, kCategories> panes;
    int32_t paneMargin = 0;
    std::unique_ptr<ImageWithBackground> closeButton;
    std::unique_ptr<NinePatchLayer> background;
    std::unique_ptr<NinePatchLayer> paneFrame;
    std::unique_ptr<NinePatchLayer> tabBackground;
    int32_t backgroundX = 0;
    int32_t backgroundY = 2;

private:
    void _selectTab(CategoryButton* tab);
    void _renderTab(CategoryButton& tab, int32_t category, float brightness, int32_t pointerX,
                    int32_t pointerY);
    bool _leftHanded() const;
};
