#pragma once

#include "client/gui/components/InventoryPane.h"
#include "client/gui/screens/Screen.h"
#include "world/item/ItemInstance.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class BlankButton;
class CategoryButton;
class ImageWithBackground;
class Inventory;
class Label;
class NinePatchLayer;
class Recipe;
namespace Touch {
class TButton;
}

// A recipe on offer on the crafting page: its first result, what it needs
// and how often the inventory can make it.
struct CItem {
    ItemInstance result;
    const Recipe* recipe = nullptr;
    std::string name;
    // Wool groups under "Wool ", dyes and stained clay sort last.
    std::string sortName;
    int32_t maxCraftable = 30000;
    // (ingredient with the count needed, count held).
    std::vector<std::pair<ItemInstance, int32_t>> ingredients;
    bool canCraft = true;
};

// The survival inventory: the inventory page (choosing a stack puts it on
// the selected hot-bar slot), the crafting page (the recipes the inventory
// can make, the chosen recipe's ingredient grid and the craft button) and
// the armour page (the four armour slots and the armour held). `kind` 0 and
// 1 craft on a 2 by 2 grid without table recipes (1 opens on the crafting
// page and then becomes 0), 2 at a crafting table, 3 makes stone results
// only.
//
// User-interface thread only.
class SurvivalInventoryScreen : public Screen, public Touch::IInventoryPaneCallback {
public:
    static constexpr int32_t kCloseId = 5;
    static constexpr int32_t kFirstTabId = 6;
    static constexpr int32_t kFirstArmorId = 10;
    static constexpr int32_t kCraftId = 20;
    static constexpr int32_t kFirstGridId = 30;
    static constexpr int32_t kCell = 26;
    // The crafting result message's container id.
    static constexpr uint8_t kCraftingContainerId = 122;

    struct GridCell {
        // 0 no ingredient, 1 missing, 2 held.
        int32_t state = 0;
        ItemInstance item;
    };

    explicit SurvivalInventoryScreen(int32_t kind);
    ~SurvivalInventoryScreen() override;

    using Screen::init;
    using Screen::render;
    void init() override;
    void setupPositions() override;
    void render(int32_t pointerX, int32_t pointerY, float partialTicks) override;
    void tick() override;
    void onContainerChanged() override;
    void handleButtonPress(KubrinClient& owner, uint16_t buttonId) override;
    bool handleBack(bool isDown) override;
    bool handleScroll(float delta) override;
    void updateTabSelection() override;
    void buttonClicked(Button* button) override;
    void pointerReleased(int32_t x, int32_t y) override;
    void directionChanged(int32_t stick, int32_t direction, int32_t msSinceLastChange) override;
    void directionRepeated(int32_t stick, int32_t direction, int32_t msSinceLastChange) override;
    bool closeOnPlayerHurt() const override { return true; }
    bool allowsHotbarSelection() const override { return false; }

    bool onItemSelected(Touch::InventoryPane& pane, int32_t index) override;
    bool isAllowed(int32_t) override { return true; }
    void getItems(std::vector<const ItemInstance*>& out, Touch::InventoryPane& pane) override;

    // The crafting page.
    std::vector<const Recipe*> _filterRecipes() const;
    void _rebuildCraftItems(const std::vector<const Recipe*>& recipes);
    void _refreshCraftItems(bool refreshPane);
    void _selectRecipe(const Recipe& recipe);
    void _craft();
    // What the inventory holds by ingredient key, over the real slots.
    std::map<int32_t, int32_t> _countInventory() const;
    static bool takesAnyVariant(const ItemInstance& ingredient);
    // The summed key counts of an ingredient (every variant for one that
    // takes any).
    static int32_t countHeld(const std::map<int32_t, int32_t>& counts, const ItemInstance& ingredient);

    // The armour page.
    void _refreshArmorList();
    void _unequip(int32_t slot);
    void _close();

    int32_t kind;
    int32_t page = 0;
    std::unique_ptr<Touch::InventoryPane> inventoryPane;
    std::unique_ptr<Touch::InventoryPane> craftingPane;
    std::unique_ptr<Touch::InventoryPane> armorPane;
    std::vector<std::pair<int32_t, std::unique_ptr<CategoryButton>>> tabs;
    CategoryButton* selectedTab = nullptr;
    int32_t tabSize = 30;
    int32_t tabGap = 2;
    std::unique_ptr<ImageWithBackground> closeButton;
    std::array<std::unique_ptr<BlankButton>, 4> armorButtons;
    int32_t armorCursor = 0;
    bool armorPaneFocused = false;
    std::vector<const ItemInstance*> armorItems;
    bool armorChanged = false;

    std::unique_ptr<Touch::TButton> craftButton;
    std::unique_ptr<Label> noRecipesLabel;
    std::unique_ptr<Label> resultLabel;
    std::array<std::unique_ptr<BlankButton>, 9> gridButtons;
    std::array<GridCell, 9> gridCells;
    std::vector<std::shared_ptr<CItem>> craftItems;
    std::vector<std::unique_ptr<ItemInstance>> craftPaneItems;
    std::shared_ptr<CItem> selectedItem;
    std::string cannotCreateKey = "crafting.cannotCreate";

    std::unique_ptr<NinePatchLayer> panelLayer;
    std::unique_ptr<NinePatchLayer> playerFrameLayer;
    std::unique_ptr<NinePatchLayer> armorFrameLayer;
    std::unique_ptr<NinePatchLayer> paneFrameLayer;
    std::unique_ptr<NinePatchLayer> cellLayer;
    std::unique_ptr<NinePatchLayer> highlightLayer;
    std::unique_ptr<NinePatchLayer> tabLayer;

    // Layout (GUI units).
    IntRect panel;
    IntRect craftArea;
    IntRect armorFrame;
    IntRect playerView;
    int32_t sideGap = 0;

private:
    Inventory* _inventory() const;
    Touch::InventoryPane* _currentPane() const;
    void _navigate(int32_t direction);
    void _renderTab(CategoryButton& tab, int32_t tabPage, float brightness, int32_t pointerX,
                    int32_t pointerY);
    void _renderCraftingPage();
    void _renderArmorPage();
    bool _leftHanded() const;
};
