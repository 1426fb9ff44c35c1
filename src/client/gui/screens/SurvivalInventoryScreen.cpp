/*
 * Shows the player's inventory, crafting and armour on three tabbed pages, and changes hotbar
 * links, worn armour and stacks from what is tapped or chosen by controller. init builds the
 * layers and buttons, then setupPositions lays them out and builds the panes, so init has to come
 * first. The panes call back through getItems and onItemSelected. Page, selected recipe and armour
 * list are shared by input, refresh and drawing. Crafting goes from counting the inventory to a
 * sorted recipe list, then to grid cells, and _craft spends what those lists describe. Armour
 * changes set a flag which tick turns into a new layout.
 */
#include "client/gui/screens/SurvivalInventoryScreen.h"

#include "Core/Resources/I18n.h"
#include "Renderer/GlobalConstantBuffers.h"
#include "client/KubrinClient.h"
#include "client/Options.h"
#include "client/gui/Font.h"
#include "client/gui/Gui.h"
#include "client/gui/NinePatch.h"
#include "client/gui/components/CategoryButton.h"
#include "client/gui/components/ImageButton.h"
#include "client/gui/components/Label.h"
#include "client/gui/components/TButton.h"
#include "client/gui/screens/models/KubrinScreenModel.h"
#include "client/renderer/entity/ItemRenderer.h"
#include "client/renderer/texture/TextureManager.h"
#include "world/entity/player/Inventory.h"
#include "world/entity/player/Player.h"
#include "world/entity/player/TelemetryEvents.h"
#include "world/item/ArmorItem.h"
#include "world/item/Item.h"
#include "world/item/crafting/Recipe.h"
#include "world/item/crafting/Recipes.h"
#include "world/level/Level.h"
#include "world/level/net/PacketSender.h"
#include "world/level/net/PlayerPackets.h"
#include "world/level/tile/Tile.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kSheet = "gui/spritesheet.png";
// The maxCraftable value treated as "no ingredient limited it"; _rebuildCraftItems shows such an
// entry with a count of 0 instead of 30000.
constexpr int32_t kNotCounted = 30000;
constexpr int32_t kDyeId = 351;
constexpr int32_t kIronChestplateId = 307;
// Text colour for a result that cannot be made even once.
const Color kGrey{0.6f, 0.6f, 0.6f, 1.0f};
// Fills the strips of sideGap width beside the panes.
const Color kDark{0.2f, 0.2f, 0.2f, 1.0f};

// A null tile gives an empty stack, which _renderTab detects with isNull and then draws no icon.
ItemInstance _stackOf(const Tile* tile) {
    return tile != nullptr ? ItemInstance(*tile, 1, 0) : ItemInstance();
}

// itemId indexes Item::items directly, so it must lie within that table; an id with no item
// registered gives an empty stack.
ItemInstance _stackOf(int32_t itemId) {
    const Item* item = Item::items[static_cast<size_t>(itemId)];
    return item != nullptr ? ItemInstance(*item, 1, 0) : ItemInstance();
}

// Builds the lookup key for one variant of an ingredient by changing aux on a copy, so the
// recipe's own stack stays as it is.
int32_t _keyOf(const ItemInstance& ingredient, int32_t aux) {
    ItemInstance variant(ingredient);
    variant.aux = static_cast<int16_t>(aux);
    return variant.getIdAuxKey();
}

// Uses find rather than operator[], so asking for an item that is not held returns 0 and adds no
// entry to the map.
int32_t _countOf(const std::map<int32_t, int32_t>& counts, int32_t key) {
    const auto it = counts.find(key);
    return it != counts.end() ? it->second : 0;
}

} // namespace

SurvivalInventoryScreen::SurvivalInventoryScreen(int32_t kind) : kind(kind) {}

SurvivalInventoryScreen::~SurvivalInventoryScreen() = default;

// Null while there is no client or no local player; callers treat that as an empty inventory or do
// nothing.
Inventory* SurvivalInventoryScreen::_inventory() const {
    Player* player = client != nullptr ? client->getLocalPlayer() : nullptr;
    return player != nullptr ? &player->inventory : nullptr;
}

// Left-handed play moves the tab column and the close button to the right of the panel. Without
// options the layout is the right-handed one.
bool SurvivalInventoryScreen::_leftHanded() const {
    const Options* options = client != nullptr ? client->findOptions() : nullptr;
    return options != nullptr && options->leftHanded;
}

// Any page other than 0 and 1 maps to the armour pane. The result is null until setupPositions has
// built the panes.
Touch::InventoryPane* SurvivalInventoryScreen::_currentPane() const {
    switch (page) {
    case 0: return inventoryPane.get();
    case 1: return craftingPane.get();
    default: return armorPane.get();
    }
}

void SurvivalInventoryScreen::init() {
    // Leaving here keeps panelLayer null, which setupPositions and render test before they touch
    // the buttons and layers created below.
    if (client == nullptr || client->getTextures() == nullptr) {
        return;
    }
    TextureManager& textures = *client->getTextures();
    const NinePatchFactory factory(textures, kSheet);
    // Five tabs' worth of height is shared out, and 30 is the upper limit. A height of 240 gives
    // 215 / 5 = 43 less tabGap, cut to 30 if still larger; a height of 125 gives 20 less tabGap.
    // This must be settled before the tab layer, tabs and close button, which all take their size
    // from it.
    tabSize = std::min((height - 25) / 5 - tabGap, 30);
    panelLayer = factory.createLayer({34, 43, 14, 14}, 3, 3, 14.0f, 14.0f);
    playerFrameLayer = factory.createLayer({0, 20, 8, 8}, 3, 3, 32.0f, 32.0f);
    armorFrameLayer = factory.createLayer({0, 20, 8, 8}, 2, 2, 32.0f, 32.0f);
    paneFrameLayer = factory.createLayer({0, 32, 7, 7}, 2, 2, 7.0f, 7.0f);
    cellLayer = factory.createLayer({0, 32, 8, 8}, 3, 3, 20.0f, 20.0f);
    highlightLayer = factory.createLayer({10, 42, 16, 16}, 6, 6, 24.0f, 24.0f);
    // The same source rectangle serves the tabs and the close button, so both match the side of
    // the panel they sit on.
    const IntRect tabSource = _leftHanded() ? IntRect{65, 55, 14, 14} : IntRect{49, 43, 14, 14};
    tabLayer = factory.createLayer(tabSource, 3, 3, static_cast<float>(tabSize), static_cast<float>(tabSize));

    // These lists hold raw pointers to widgets owned by the unique_ptr members. They are emptied
    // before those members are replaced, so a repeated init leaves no pointer to a destroyed
    // widget behind.
    buttons.clear();
    guiElements.clear();
    tabButtons.clear();
    // No label: the result count and stack are drawn on it.
    craftButton = std::make_unique<Touch::TButton>(kCraftId, "", client);
    buttons.push_back(craftButton.get());
    const char* noRecipesKey = kind == 2   ? "crafting.noRecipesWorkbench"
                               : kind == 3 ? "crafting.noRecipesStonecutter"
                                           : "crafting.noRecipesInventory";
    noRecipesLabel = std::make_unique<Label>(*client, noRecipesKey, Color::WHITE, 0, 0, 100, true);
    guiElements.push_back(noRecipesLabel.get());
    for (int32_t i = 0; i < 4; ++i) {
        // The id carries the armour slot: buttonClicked subtracts kFirstArmorId and passes the
        // rest to _unequip.
        armorButtons[static_cast<size_t>(i)] = std::make_unique<BlankButton>(kFirstArmorId + i);
        armorButtons[static_cast<size_t>(i)]->width = 20;
        armorButtons[static_cast<size_t>(i)]->height = 20;
        buttons.push_back(armorButtons[static_cast<size_t>(i)].get());
    }
    for (int32_t i = 0; i < 9; ++i) {
        // Nine cells are made for every kind, numbered row by row. setupPositions deactivates the
        // ones a 2x2 grid does not use.
        gridButtons[static_cast<size_t>(i)] = std::make_unique<BlankButton>(kFirstGridId + i);
        gridButtons[static_cast<size_t>(i)]->width = 20;
        gridButtons[static_cast<size_t>(i)]->height = 20;
        buttons.push_back(gridButtons[static_cast<size_t>(i)].get());
    }
    tabs.clear();
    for (int32_t p = 0; p < 3; ++p) {
        auto tab =
            std::make_unique<CategoryButton>(kFirstTabId + p, &selectedTab, tabLayer.get(), tabLayer.get());
        tab->width = tabSize;
        tab->height = tabSize;
        // The tabs are drawn by _renderTab, because some go under the panel and the selected one
        // over it.
        tab->ownerDrawn = true;
        buttons.push_back(tab.get());
        tabButtons.push_back(tab.get());
        tabs.emplace_back(p, std::move(tab));
    }
    // With a gamepad no close button exists and the member stays null, so every use of it is
    // guarded; the cancel button closes the screen instead.
    closeButton.reset();
    if (client->getInputMode() != InputMode::GamePad) {
        closeButton = std::make_unique<ImageWithBackground>(kCloseId, "");
        closeButton->setBackground(textures, tabSize, tabSize, tabSource, tabSource, kSheet);
        ImageDef image;
        image.textureName = kSheet;
        image.width = 18.0f;
        image.height = 18.0f;
        image.source = {60, 0, 18, 18};
        image.hasSource = true;
        closeButton->setImageDef(image, false);
        closeButton->width = tabSize;
        closeButton->height = tabSize;
        buttons.push_back(closeButton.get());
    }
    resultLabel = std::make_unique<Label>(*client, "", Color::WHITE, 0, 0, 0, true);

    _refreshArmorList();
    // Kind 0 opens on the inventory; the other kinds open on the crafting page. tabButtonIndex
    // follows, so that the controller's next tab switch starts from the tab shown.
    if (kind == 0) {
        page = 0;
        selectedTab = tabs[0].second.get();
    } else {
        page = 1;
        selectedTab = tabs[1].second.get();
        tabButtonIndex = 1;
    }
    if (Player* player = client->getLocalPlayer()) {
        TelemetryEvents::startCraftingSession(*player, kind);
    }
    // Kind 1 differs from 0 only in the opening page, its session telemetry and nothing later, so
    // it becomes 0 once both have been handled. The later tests of kind == 0 then also give it the
    // 2x2 grid and its recipes.
    if (kind == 1) {
        kind = 0;
    }
}

// Computes all positions from the panel inwards and replaces the three panes. It also sets which
// buttons are active for the current page, so it has to run again after a page change, not just
// after a resize.
void SurvivalInventoryScreen::setupPositions() {
    if (panelLayer == nullptr || client == nullptr) {
        return;
    }
    const bool left = _leftHanded();
    // One column of tabSize is kept free beside the panel. With width 320 and tabSize 30, the
    // panel is 286 wide and starts at 32, or at 2 when left-handed, where the column then starts
    // at 290.
    panel = {left ? 2 : 2 + tabSize, 2, width - 4 - tabSize, height - 25};
    panelLayer->setSize(static_cast<float>(panel.width), static_cast<float>(panel.height));
    const int32_t columnX = left ? panel.x + panel.width + 2 : 2;
    if (closeButton != nullptr) {
        closeButton->x = columnX;
        closeButton->y = panel.y;
    }
    // Tabs are stacked upwards from the panel's bottom edge, so page 0 is the lowest.
    int32_t y = panel.y + panel.height - tabSize;
    for (auto& [p, tab] : tabs) {
        tab->x = columnX;
        tab->y = y;
        y -= tabSize + tabGap;
    }

    // Mouse play reserves 10 units to the right of the panes.
    const int32_t sb = client->getInputMode() == InputMode::MouseAndKeyboard ? 10 : 0;
    const int32_t o = panel.width - sb - 14;
    // The pane width is rounded down to whole cells, with at least one cell even in a very narrow
    // panel. Half of what is left over becomes sideGap, which shifts the pane and is painted dark
    // when drawing.
    const int32_t t = kCell * std::max(o / kCell, 1);
    sideGap = (o % kCell) / 2;
    auto makePane = [&](std::unique_ptr<Touch::InventoryPane>& slot, const IntRect& area, int32_t id,
                        int32_t count) {
        auto pane = std::make_unique<Touch::InventoryPane>(*this, *client, area, id, 0.0f, count, kCell, 0,
                                                           true, true, false);
        // The old pane's scroll position is carried over before it is destroyed, so switching tabs
        // or changing armour does not jump back to the top.
        if (slot != nullptr) {
            pane->setScrollFraction(slot->getScrollFraction());
        }
        slot = std::move(pane);
    };
    const Inventory* inventory = _inventory();
    // Must match the loop in getItems, which leaves out nine slots at each end: a container of 54
    // gives 36 cells.
    const int32_t inventoryCells = inventory != nullptr ? inventory->getContainerSize() - 18 : 36;
    makePane(inventoryPane, {panel.x + sideGap + 7, panel.y + 8, t, panel.height - 16}, 0, inventoryCells);
    const IntRect craftPaneArea{panel.x + sideGap + 7, panel.y + 8, t / 2, panel.height - 16};
    makePane(craftingPane, craftPaneArea, 1, static_cast<int32_t>(craftPaneItems.size()));
    // Half the panel less room for the column of armour slots, as a negative number. A panel width
    // of 286 gives 15 - 138 = -123; with a 10 unit bar, b is then 113, the width of the armour
    // frame.
    const int32_t w = static_cast<int32_t>(std::trunc((20 + 10) / 2.0 - (panel.width - 10) * 0.5));
    const int32_t b = -sb - w;
    makePane(armorPane, {panel.x + 6, panel.y + 6, b - 3, panel.height - 12}, 2,
             static_cast<int32_t>(armorItems.size()));
    armorFrame = {panel.x + 5, panel.y + 4, b, panel.height - 8};
    // Starts where the armour slots end. For a panel at 32 with width 286 this is 32 + 286 - 123 -
    // 10 = 185, and the 20 wide slots centred below run from 165 to 185.
    playerView = {panel.x + panel.width + w - 10, panel.y + 4, b + 4, panel.height - 8};
    // Takes the half of t that the recipe list leaves; t - t / 2 keeps the odd unit when t is odd.
    craftArea = {craftPaneArea.x + craftPaneArea.width + sb, craftPaneArea.y, t - t / 2,
                 craftPaneArea.height};

    const int32_t middleY = panel.y + panel.height / 2;
    for (int32_t i = 0; i < 4; ++i) {
        BlankButton& button = *armorButtons[static_cast<size_t>(i)];
        button.x = panel.x + panel.width / 2 - button.width / 2;
        // Four slots of 20 with gaps of 4 span from 48 above the middle to 44 below it.
        button.y = middleY - 48 + 24 * i;
        button.active = page == 2;
    }
    const bool small = kind == 0;
    // The 3x3 grid is 60 wide, so it starts 30 left of the centre; the 2x2 grid is 40 wide and
    // starts 20 left. _renderCraftingPage repeats this formula, and the two must agree or taps
    // will miss the drawn cells.
    const int32_t gridX = craftArea.x + craftArea.width / 2 - 30 + (small ? 10 : 0);
    const int32_t gridY = craftArea.y + (small ? 10 : 0);
    for (int32_t i = 0; i < 9; ++i) {
        BlankButton& button = *gridButtons[static_cast<size_t>(i)];
        button.x = gridX + 20 * (i % 3);
        button.y = gridY + 20 * (i / 3);
        // In the small grid only cells 0, 1, 3 and 4 respond, since indices keep a row length of
        // three in both sizes.
        button.active = page == 1 && (!small || (i % 3 < 2 && i / 3 < 2));
    }
    const int32_t areaMiddle = craftArea.x + craftArea.width / 2;
    resultLabel->x = areaMiddle - resultLabel->width / 2;
    resultLabel->y = craftArea.y + 65;
    craftButton->x = areaMiddle - craftButton->width / 2;
    craftButton->y = resultLabel->y + 22;
    noRecipesLabel->x = craftArea.x + 5;
    noRecipesLabel->y = resultLabel->y + 14;
    noRecipesLabel->setWidth(std::max(craftArea.width - 10, 1));

    // The lists are filled after the panes exist, because refreshing also updates the new panes
    // and re-centres the result label in the new crafting area.
    _refreshArmorList();
    _refreshCraftItems(true);
    noRecipesLabel->visible = craftItems.empty() && page == 1;
}

// Hands a pane its stacks in cell order; onItemSelected later reads the same order back from the
// index. The pointers are borrowed from the inventory or from craftPaneItems and go stale when
// those change, which is why changes are followed by a refresh.
void SurvivalInventoryScreen::getItems(std::vector<const ItemInstance*>& out, Touch::InventoryPane& pane) {
    out.clear();
    if (&pane == craftingPane.get()) {
        for (const auto& stack : craftPaneItems) {
            out.push_back(stack.get());
        }
        return;
    }
    if (&pane == armorPane.get()) {
        out = armorItems;
        return;
    }
    Inventory* inventory = _inventory();
    if (inventory == nullptr) {
        return;
    }
    // The first and last nine slots are not shown, so cell 0 is slot 9.
    for (int32_t slot = 9; slot < inventory->getContainerSize() - 9; ++slot) {
        out.push_back(inventory->getItem(slot));
    }
}

// Acts on a tapped or confirmed cell and returns whether it did anything. The pane decides the
// meaning: choose a recipe, put on armour, or link a stack to the selected hotbar position.
bool SurvivalInventoryScreen::onItemSelected(Touch::InventoryPane& pane, int32_t index) {
    Player* player = client != nullptr ? client->getLocalPlayer() : nullptr;
    if (player == nullptr || index < 0) {
        return false;
    }
    Inventory& inventory = player->inventory;
    Gui* gui = client->getGui();
    if (&pane == craftingPane.get()) {
        if (index >= static_cast<int32_t>(craftItems.size())) {
            return false;
        }
        // craftItems and craftPaneItems run in parallel, so the cell index fits both. selectedItem
        // is set before _selectRecipe, which takes the label text and the pane's highlight from
        // it.
        selectedItem = craftItems[static_cast<size_t>(index)];
        _selectRecipe(*selectedItem->recipe);
        client->playUI("random.pop2", 1.0f, 0.3f);
        return true;
    }
    if (&pane == armorPane.get()) {
        // An entry is null between putting a piece on and the next tick, so a second tap on that
        // cell is refused.
        if (index >= static_cast<int32_t>(armorItems.size()) ||
            armorItems[static_cast<size_t>(index)] == nullptr) {
            return false;
        }
        const ItemInstance* entry = armorItems[static_cast<size_t>(index)];
        const auto* armor = entry->item != nullptr && entry->item->isArmor()
                                ? dynamic_cast<const ArmorItem*>(entry->item)
                                : nullptr;
        if (armor == nullptr) {
            return false;
        }
        const ItemInstance* worn = player->getArmor(armor->slot);
        // Both stacks are copied first: worn and entry point into storage that the next calls
        // overwrite or empty.
        ItemInstance old = worn != nullptr ? ItemInstance(*worn) : ItemInstance();
        const ItemInstance piece(*entry);
        player->setArmor(armor->slot, &piece);
        inventory.removeItemInstance(entry);
        // The pointer is no longer valid after the removal. The list keeps its length, so the
        // other cells keep their indices until tick rebuilds it.
        armorItems[static_cast<size_t>(index)] = nullptr;
        // The new piece has left the inventory by now, so its slot can take the old one; whatever
        // still does not fit is dropped into the world.
        if (!old.isNull() && !inventory.add(old) && old.count > 0) {
            player->drop(&old);
        }
        // The new layout waits for tick because setupPositions destroys and replaces the panes,
        // including the one passed to this call.
        armorChanged = true;
        return true;
    }
    const int32_t links = static_cast<int32_t>(inventory.links.size());
    // Skips the leading slots, one per hotbar link, that the pane does not show.
    const int32_t slot = index + links;
    if (inventory.getItem(slot) == nullptr) {
        return false;
    }
    const int32_t selected = inventory.selectedSlot;
    const int32_t hotbarSlots = gui != nullptr ? gui->slotCount : links;
    const int32_t shownAt = inventory.getLinkForSlot(slot);
    // If the stack is already on the visible hotbar, the two positions trade places instead of
    // showing it twice. With position 2 selected and linked to slot 20, tapping slot 15 shown at
    // position 5 links 5 to slot 20, and then 2 to slot 15. The old target has to be read before
    // linkSlot changes it.
    if (shownAt >= 0 && shownAt < hotbarSlots && selected >= 0 && selected < links) {
        const int32_t target = inventory.links[static_cast<size_t>(selected)];
        const bool valid =
            target >= links && target < inventory.getContainerSize() && inventory.getItem(target) != nullptr;
        // A selected position that pointed at nothing usable leaves the other one unlinked, marked
        // by -1.
        inventory.links[static_cast<size_t>(shownAt)] = valid ? target : -1;
    }
    inventory.linkSlot(selected, slot);
    client->playUI("random.pop2", 1.0f, 0.3f);
    if (gui != nullptr) {
        const ItemInstance* now = inventory.getLinked(selected);
        if (now != nullptr) {
            gui->showPopupNotice(now->getName());
        }
        gui->flashSlot = selected;
        gui->flashStartTime = client->getTimeS();
    }
    return true;
}

// Rebuilds everything derived from the inventory: the cells shown, the recipe counts and the
// armour pointers.
void SurvivalInventoryScreen::onContainerChanged() {
    if (inventoryPane != nullptr) {
        inventoryPane->refreshItems();
    }
    _refreshCraftItems(true);
    _refreshArmorList();
}

// Collects pointers to the armour held in the inventory. Unlike the inventory pane, it also looks
// at the last nine slots.
void SurvivalInventoryScreen::_refreshArmorList() {
    armorItems.clear();
    if (Inventory* inventory = _inventory()) {
        for (int32_t slot = 9; slot < inventory->getContainerSize(); ++slot) {
            const ItemInstance* stack = inventory->getItem(slot);
            if (stack != nullptr && stack->item != nullptr && stack->item->isArmor()) {
                armorItems.push_back(stack);
            }
        }
    }
    // With nothing to select, controller focus must return to the worn slots, or the confirm
    // button would act on an empty list.
    if (armorItems.empty()) {
        armorPaneFocused = false;
        armorCursor = 0;
        if (armorPane != nullptr) {
            armorPane->flashCell = -1;
        }
    }
    if (armorPane != nullptr) {
        armorPane->setNumItems(static_cast<int32_t>(armorItems.size()));
        armorPane->refreshItems();
    }
}

// Moves a worn piece into the inventory, or drops it when there is no room. An empty slot is left
// alone.
void SurvivalInventoryScreen::_unequip(int32_t slot) {
    Player* player = client != nullptr ? client->getLocalPlayer() : nullptr;
    const ItemInstance* worn = player != nullptr ? player->getArmor(slot) : nullptr;
    if (worn == nullptr) {
        return;
    }
    Inventory& inventory = player->inventory;
    // The count of empty slots tells whether the piece took one. If it was dropped instead, the
    // count stays equal and no new layout is requested.
    const int32_t emptyBefore = inventory.getEmptySlotsCount();
    // Copied because worn points at the slot that setArmor clears below.
    ItemInstance piece(*worn);
    if (!inventory.add(piece) && piece.count > 0) {
        player->drop(&piece);
    }
    player->setArmor(slot, nullptr);
    if (inventory.getEmptySlotsCount() != emptyBefore) {
        armorChanged = true;
    }
    _refreshArmorList();
}

// Ends the crafting session that init started, then leaves the screen. Both callers do nothing
// more with the screen afterwards.
void SurvivalInventoryScreen::_close() {
    if (client != nullptr) {
        if (Player* player = client->getLocalPlayer()) {
            TelemetryEvents::fireCraftingSessionCompleted(*player);
        }
        client->setScreen(nullptr);
    }
}

// Single entry point for taps and for the controller, which passes in the button it has chosen.
// The close button is recognised by pointer; the rest by id range, where the offset is the page,
// armour slot or grid cell.
void SurvivalInventoryScreen::buttonClicked(Button* button) {
    if (button == nullptr) {
        return;
    }
    if (closeButton != nullptr && button == closeButton.get()) {
        _close();
        return;
    }
    const int32_t id = button->id;
    if (id >= kFirstTabId && id <= kFirstTabId + 3) {
        if (id <= kFirstTabId + 2) {
            page = id - kFirstTabId;
        }
        if (page == 0 && inventoryPane != nullptr) {
            inventoryPane->refreshItems();
        }
        selectedTab = static_cast<CategoryButton*>(button);
        // Button activity, the craft button and the "no recipes" label depend on page, so the
        // layout runs after page has been set.
        setupPositions();
    } else if (id >= kFirstArmorId && id < kFirstArmorId + 4) {
        _unequip(id - kFirstArmorId);
    } else if (id == kCraftId) {
        _craft();
    } else if (id >= kFirstGridId && id < kFirstGridId + 9) {
        const GridCell& cell = gridCells[static_cast<size_t>(id - kFirstGridId)];
        // Tapping an ingredient shows its name; cells the recipe leaves empty do nothing.
        if (cell.state != 0 && !cell.item.isNull() && client != nullptr && client->getGui() != nullptr) {
            client->getGui()->showPopupNotice(cell.item.getName());
        }
    }
}

void SurvivalInventoryScreen::updateTabSelection() {
    if (tabButtonIndex >= 0 && tabButtonIndex < static_cast<int32_t>(tabButtons.size())) {
        buttonClicked(tabButtons[static_cast<size_t>(tabButtonIndex)]);
    }
}

// Closes on release, yet reports the press as handled too.
bool SurvivalInventoryScreen::handleBack(bool isDown) {
    if (!isDown) {
        _close();
    }
    return true;
}

void SurvivalInventoryScreen::tick() {
    if (armorChanged) {
        _refreshArmorList();
        setupPositions();
        armorChanged = false;
    }
    // Only the inventory and armour panes have their flash and scroll bar fade advanced here; the
    // crafting page selects none.
    Touch::InventoryPane* pane = page == 0 ? inventoryPane.get() : page == 2 ? armorPane.get() : nullptr;
    if (pane != nullptr) {
        // Counts down to -1, which is the resting value, so a countdown of 0 is still stepped once
        // more.
        if (pane->flashCountdown >= 0) {
            --pane->flashCountdown;
        }
        pane->verticalBar.tickFade();
    }
}

// Directions are 1 up, 2 down, 3 left and 4 right, as numbered by handleButtonPress. On the armour
// page, focus is either in the list on the left or on the four worn slots.
void SurvivalInventoryScreen::_navigate(int32_t direction) {
    if (page == 0 && inventoryPane != nullptr) {
        inventoryPane->moveSelection(direction);
    } else if (page == 1 && craftingPane != nullptr && !craftItems.empty()) {
        craftingPane->moveSelection(direction);
        // Keeps the index within the recipe list before it is used, whatever the pane reports as
        // selected.
        const int32_t i =
            std::clamp(craftingPane->getSelected(), 0, static_cast<int32_t>(craftItems.size()) - 1);
        selectedItem = craftItems[static_cast<size_t>(i)];
        _selectRecipe(*selectedItem->recipe);
    } else if (page == 2) {
        if (armorPaneFocused && armorPane != nullptr) {
            const int32_t columns = std::max(armorPane->getColumns(), 1);
            const int32_t current = armorPane->getSelected();
            const int32_t count = static_cast<int32_t>(armorItems.size());
            // Moving right from the last column, or from the last item, goes to the worn slots.
            // With 4 columns, item 3 leaves because 3 % 4 == 3; in a list of 6, item 5 leaves as
            // the last one.
            if (direction == 4 && (current % columns == columns - 1 || current >= count - 1)) {
                armorPaneFocused = false;
            } else {
                armorPane->moveSelection(direction);
            }
        } else if (direction == 1 || direction == 2) {
            // Adding 3 modulo 4 is one step up without going negative: from slot 0 up leads to 3,
            // and from 3 down leads to 0.
            armorCursor = (armorCursor + (direction == 1 ? 3 : 1)) % 4;
        } else if (!armorItems.empty()) {
            armorPaneFocused = true;
        }
    }
}

void SurvivalInventoryScreen::handleButtonPress(KubrinClient& owner, uint16_t buttonId) {
    if (buttonId == _buttonId("button.controller_select")) {
        // The modulo wraps from the last tab to the first, and keeps the index valid for
        // updateTabSelection.
        if (!tabButtons.empty()) {
            tabButtonIndex = (tabButtonIndex + 1) % static_cast<int32_t>(tabButtons.size());
            tabElementIndex = tabButtonIndex;
        }
        updateTabSelection();
    } else if (buttonId == _buttonId("button.menu_cancel") ||
               buttonId == _buttonId("button.menu_inventory_cancel")) {
        owner.requestBack();
    } else if (buttonId == _buttonId("button.menu_ok")) {
        // The confirm button acts on what has focus: the selected cell, the worn slot under the
        // cursor, or the craft button.
        if (page == 0 && inventoryPane != nullptr) {
            inventoryPane->toggleSelected(inventoryPane->getSelected());
        } else if (page == 2) {
            if (armorPaneFocused && armorPane != nullptr) {
                armorPane->toggleSelected(armorPane->getSelected());
            } else {
                _unequip(armorCursor);
                if (armorPane != nullptr) {
                    armorPane->dirty = true;
                }
            }
        } else if (page == 1 && craftButton != nullptr) {
            buttonClicked(craftButton.get());
        }
    } else {
        const char* directions[] = {"button.menu_up", "button.menu_down", "button.menu_left",
                                    "button.menu_right"};
        for (int32_t d = 0; d < 4; ++d) {
            if (buttonId == _buttonId(directions[d])) {
                _navigate(d + 1);
                return;
            }
        }
    }
}

void SurvivalInventoryScreen::directionChanged(int32_t stick, int32_t direction, int32_t) {
    if (stick == 1 && direction >= 1 && direction <= 4) {
        _navigate(direction);
    }
}

// A held stick moves the pane's selection directly rather than through _navigate, so it does not
// carry focus from the armour list to the worn slots. While those slots have focus, repeats are
// ignored.
void SurvivalInventoryScreen::directionRepeated(int32_t stick, int32_t direction, int32_t) {
    if (stick != 1 || direction < 1 || direction > 4) {
        return;
    }
    Touch::InventoryPane* pane = _currentPane();
    if (pane != nullptr && (page != 2 || armorPaneFocused)) {
        pane->moveSelection(direction);
    }
}

void SurvivalInventoryScreen::pointerReleased(int32_t x, int32_t y) {
    Screen::pointerReleased(x, y);
    // Every tab is released, since the pointer may have left the one it pressed; _renderTab draws
    // a pressed tab's icon smaller.
    for (auto& [p, tab] : tabs) {
        tab->release();
    }
}

bool SurvivalInventoryScreen::handleScroll(float delta) {
    Touch::InventoryPane* pane = _currentPane();
    return pane != nullptr && pane->handleScrollbarDrag(delta, false);
}

// The crafting page

bool SurvivalInventoryScreen::takesAnyVariant(const ItemInstance& ingredient) {
    return !ingredient.matchesAnyAuxValue() && ingredient.aux == -1;
}

// For a wildcard ingredient, sums variants 0 to 15: 3 held of aux 0 and 2 of aux 14 give 5.
// Otherwise it is the count under the exact key.
int32_t SurvivalInventoryScreen::countHeld(const std::map<int32_t, int32_t>& counts,
                                           const ItemInstance& ingredient) {
    if (!takesAnyVariant(ingredient)) {
        return _countOf(counts, ingredient.getIdAuxKey());
    }
    int32_t held = 0;
    for (int32_t aux = 0; aux < 16; ++aux) {
        held += _countOf(counts, _keyOf(ingredient, aux));
    }
    return held;
}

std::map<int32_t, int32_t> SurvivalInventoryScreen::_countInventory() const {
    std::map<int32_t, int32_t> counts;
    if (Inventory* inventory = _inventory()) {
        for (int32_t slot = 9; slot < inventory->getContainerSize(); ++slot) {
            if (const ItemInstance* stack = inventory->getItem(slot)) {
                // Stacks with the same id and aux add up, so two stacks of 64 and 10 count as 74.
                counts[stack->getIdAuxKey()] += stack->count;
            }
        }
    }
    return counts;
}

// Chooses the recipes for this kind of screen: those needing a crafting table are left out for
// kind 0, and stone results appear in kind 3 alone. Shapeless recipes are left out for every kind.
// The pointers stay owned by Recipes.
std::vector<const Recipe*> SurvivalInventoryScreen::_filterRecipes() const {
    std::vector<const Recipe*> kept;
    for (const auto& recipe : Recipes::getInstance().getRecipes()) {
        if (recipe->requiresCraftingTable() && kind == 0) {
            continue;
        }
        if (KubrinScreenModel::isStoneResult(*recipe) != (kind == 3) || recipe->isShapeless()) {
            continue;
        }
        kept.push_back(recipe.get());
    }
    return kept;
}

// Builds the recipe entries with what is held of each ingredient, and a parallel list of stacks
// for the pane. Old entries survive only while selectedItem shares them, which lets
// _refreshCraftItems compare recipes afterwards.
void SurvivalInventoryScreen::_rebuildCraftItems(const std::vector<const Recipe*>& recipes) {
    craftItems.clear();
    craftPaneItems.clear();
    const std::map<int32_t, int32_t> counts = _countInventory();
    for (const Recipe* recipe : recipes) {
        if (recipe->getResultItems().empty()) {
            continue;
        }
        auto entry = std::make_shared<CItem>();
        entry->result = recipe->getResultItems().front();
        entry->recipe = recipe;
        entry->name = entry->result.getName();
        entry->sortName = entry->name;
        if (Tile::wool != nullptr && entry->result.tile == Tile::wool) {
            // Prefixes affect sorting alone, not the name displayed: wool colours stay together,
            // while dyes and stained clay move behind most names.
            entry->sortName = "Wool " + entry->name;
        } else if (entry->result.getId() == kDyeId) {
            entry->sortName = "ZDye " + entry->name;
        } else if (Tile::stainedClay != nullptr && entry->result.tile == Tile::stainedClay) {
            entry->sortName = "ZStainedClay " + entry->name;
        }
        int32_t heldTotal = 0;
        for (const ItemInstance& ingredient : Recipe::getIngredientStacks(recipe->getIngredientKeys())) {
            const int32_t held = countHeld(counts, ingredient);
            // At least 1, so an ingredient with a count of 0 cannot cause a division by zero
            // below.
            const int32_t needed = std::max(static_cast<int32_t>(ingredient.count), 1);
            entry->ingredients.emplace_back(ingredient, held);
            entry->canCraft = entry->canCraft && held >= needed;
            // The scarcest ingredient sets the limit: holding 7 where 2 are needed allows 3, and
            // another ingredient held once where 1 is needed lowers that to 1.
            entry->maxCraftable = std::min(entry->maxCraftable, held / needed);
            heldTotal += held;
        }
        // A recipe is listed as soon as one of its ingredients is held, even if it cannot be made
        // yet.
        if (heldTotal > 0) {
            craftItems.push_back(std::move(entry));
        }
    }
    // Craftable entries come first, so the front entry is the best default selection. Being
    // stable, the sort keeps recipe order for equal names.
    std::stable_sort(craftItems.begin(), craftItems.end(), [](const auto& a, const auto& b) {
        if (a->canCraft != b->canCraft) {
            return a->canCraft;
        }
        return a->sortName < b->sortName;
    });
    for (const auto& entry : craftItems) {
        const int32_t shown = entry->maxCraftable == kNotCounted ? 0 : entry->maxCraftable;
        // The stack's count is 8 bits wide: larger counts show as 255.
        craftPaneItems.push_back(std::make_unique<ItemInstance>(
            entry->result.getId(), std::clamp(shown, 0, 255), entry->result.aux));
    }
    if (selectedItem == nullptr && !craftItems.empty()) {
        selectedItem = craftItems.front();
    }
    if (noRecipesLabel != nullptr) {
        noRecipesLabel->visible = craftItems.empty() && page == 1;
    }
    // Compared by recipe because each rebuild creates new entry objects. A selection that has
    // dropped out of the list hides the craft button.
    const bool listed = selectedItem != nullptr &&
                        std::any_of(craftItems.begin(), craftItems.end(),
                                    [&](const auto& e) { return e->recipe == selectedItem->recipe; });
    if (craftButton != nullptr) {
        craftButton->active = craftButton->visible = listed && page == 1;
    }
}

// Recounts and rebuilds, then keeps the earlier recipe only if it can still be made. Otherwise the
// first entry is selected, such as after the last ingredients were used up. With an empty list the
// old selection remains, and its craft button is hidden.
void SurvivalInventoryScreen::_refreshCraftItems(bool refreshPane) {
    const std::shared_ptr<CItem> previous = selectedItem;
    _rebuildCraftItems(_filterRecipes());
    if (refreshPane && craftingPane != nullptr) {
        craftingPane->refreshItems();
    }
    std::shared_ptr<CItem> chosen;
    if (previous != nullptr) {
        for (const auto& entry : craftItems) {
            if (entry->recipe == previous->recipe && entry->canCraft) {
                chosen = entry;
                break;
            }
        }
    }
    if (chosen == nullptr && !craftItems.empty()) {
        chosen = craftItems.front();
    }
    if (chosen != nullptr) {
        selectedItem = chosen;
    }
    if (selectedItem != nullptr && selectedItem->recipe != nullptr) {
        _selectRecipe(*selectedItem->recipe);
    }
}

// Fills the grid cells for a recipe and brings the label, craft button and pane highlight in line.
// The name and counts come from selectedItem, so callers set that first. Cell states are 0 for
// unused, 1 for missing and 2 for held.
void SurvivalInventoryScreen::_selectRecipe(const Recipe& recipe) {
    if (resultLabel != nullptr && selectedItem != nullptr) {
        resultLabel->setTextRaw(selectedItem->name);
        resultLabel->setColor(selectedItem->maxCraftable < 1 ? kGrey : Color::WHITE);
        Font* text = client != nullptr ? client->getFont() : nullptr;
        const int32_t textWidth = text != nullptr ? text->width(I18n::get(selectedItem->name)) : 0;
        resultLabel->x = craftArea.x + craftArea.width / 2 - textWidth / 2;
    }
    // A working copy that take reduces, so one held item cannot satisfy two cells. With 3 held and
    // 4 cells wanting that exact item, the first three become 2 and the last stays 1.
    std::map<int32_t, int32_t> counts = _countInventory();
    for (GridCell& cell : gridCells) {
        cell.state = 1;
        cell.item = ItemInstance();
    }
    const bool large = kind != 0;
    const int32_t side = large ? 3 : 2;
    auto take = [&counts](int32_t key) {
        auto it = counts.find(key);
        if (it == counts.end() || it->second < 1) {
            return false;
        }
        if (--it->second == 0) {
            counts.erase(it);
        }
        return true;
    };
    // Wildcard ingredients are matched in a pass of their own, before the exact ones draw on the
    // same counts.
    for (int32_t row = 0; row < side; ++row) {
        for (int32_t column = 0; column < side; ++column) {
            const ItemInstance* ingredient = recipe.getIngredient(column, row, large);
            if (ingredient == nullptr || !takesAnyVariant(*ingredient)) {
                continue;
            }
            bool any = false;
            for (int32_t aux = 0; aux < 16; ++aux) {
                any = take(_keyOf(*ingredient, aux)) || any;
            }
            if (any) {
                gridCells[static_cast<size_t>(row * 3 + column)].state = 2;
            }
        }
    }
    for (int32_t row = 0; row < 3; ++row) {
        for (int32_t column = 0; column < 3; ++column) {
            GridCell& cell = gridCells[static_cast<size_t>(row * 3 + column)];
            // Cells outside a 2x2 grid are treated as having no ingredient, which resets them to
            // state 0 below.
            const ItemInstance* ingredient =
                row < side && column < side ? recipe.getIngredient(column, row, large) : nullptr;
            if (ingredient == nullptr || ingredient->isNull() || ingredient->count == 0) {
                cell.state = 0;
                continue;
            }
            if (take(ingredient->getIdAuxKey())) {
                cell.state = 2;
            }
            // Stored for missing ingredients as well, so they can be drawn dimmed and named when
            // tapped.
            cell.item = *ingredient;
        }
    }
    const bool listed = selectedItem != nullptr &&
                        std::any_of(craftItems.begin(), craftItems.end(),
                                    [&](const auto& e) { return e->recipe == selectedItem->recipe; });
    if (craftButton != nullptr) {
        craftButton->active = craftButton->visible = listed && page == 1;
    }
    if (craftingPane != nullptr) {
        for (size_t i = 0; i < craftPaneItems.size(); ++i) {
            const ItemInstance& shown = *craftPaneItems[i];
            if (selectedItem != nullptr && shown.getId() == selectedItem->result.getId() &&
                shown.aux == selectedItem->result.aux) {
                craftingPane->setSelected(static_cast<int32_t>(i));
                break;
            }
        }
        // The pane must be redrawn even if no stack matched the selection.
        craftingPane->dirty = true;
    }
}

// Makes the selected recipe once: takes the ingredients, adds the results, and sends the grid with
// the results to the packet sender. canCraft comes from the last refresh, so the lists have to be
// current.
void SurvivalInventoryScreen::_craft() {
    Player* player = client != nullptr ? client->getLocalPlayer() : nullptr;
    if (player == nullptr || selectedItem == nullptr || selectedItem->recipe == nullptr) {
        return;
    }
    if (!selectedItem->canCraft) {
        if (Gui* gui = client->getGui()) {
            gui->showPopupNotice(cannotCreateKey);
        }
        return;
    }
    Inventory& inventory = player->inventory;
    std::vector<ItemInstance> sent;
    // The grid is copied before the refresh at the end overwrites it. Its nine cells come first,
    // empty ones included, so the results follow from index 9.
    for (const GridCell& cell : gridCells) {
        sent.push_back(cell.item.isNull() ? ItemInstance() : cell.item);
    }
    // Ingredients go first, so the slots they free can hold the results.
    for (const auto& [ingredient, held] : selectedItem->ingredients) {
        inventory.removeIngredient(ingredient);
    }
    for (const ItemInstance& result : selectedItem->recipe->getResultItems()) {
        sent.push_back(result);
        ItemInstance added(result);
        const int32_t offered = added.count;
        const bool fitted = inventory.add(added);
        if (!fitted && added.count > 0) {
            player->drop(&added);
        }
        TelemetryEvents::fireItemCrafted(*player, result);
        // After add, added.count is what found no room. With 4 offered and 1 left over, the item
        // is dropped and 3 are reported as acquired.
        TelemetryEvents::fireItemAcquired(*player, result, fitted ? offered : offered - added.count,
                                          TelemetryEvents::kAcquiredCrafted);
    }
    ContainerSetContentPacket packet(kCraftingContainerId, sent, 0);
    if (const Level* level = client->getLevel(); level != nullptr && level->packetSender != nullptr) {
        level->packetSender->send(packet);
    }
    // Counts have changed, so the recipe may no longer be craftable and the selection may move.
    _refreshCraftItems(true);
    if (inventoryPane != nullptr) {
        inventoryPane->refreshItems();
    }
}

// Drawing

void SurvivalInventoryScreen::_renderTab(CategoryButton& tab, int32_t tabPage, float brightness,
                                         int32_t pointerX, int32_t pointerY) {
    tab.renderBg(*client, pointerX, pointerY);
    ItemInstance icon;
    if (tabPage == 0) {
        icon = _stackOf(Tile::chest);
    } else if (tabPage == 1) {
        icon = _stackOf(kind == 3 ? Tile::stonecutter : Tile::workbench);
    } else {
        icon = _stackOf(kIronChestplateId);
    }
    ItemRenderer* items = ItemRenderer::getInstance();
    if (items == nullptr || icon.isNull() || client->getTextures() == nullptr) {
        return;
    }
    // The icon scales with the tab: size 30 gives 1.2, and 28 while pressed gives 1.12.
    const float scale = static_cast<float>(tab.pressed ? tabSize - 2 : tabSize) * 0.04f;
    items->renderGuiItemInAtlas(*client->getTextures(), &icon, 0, static_cast<float>(tab.x + tabSize / 2 - 7),
                                static_cast<float>(tab.y + tabSize / 2 - 8), brightness, scale, false);
}

void SurvivalInventoryScreen::_renderCraftingPage() {
    if (craftingPane == nullptr) {
        return;
    }
    const IntRect& area = craftingPane->getArea();
    fill(static_cast<float>(area.x - sideGap), static_cast<float>(area.y), static_cast<float>(area.x),
         static_cast<float>(area.y + area.height), kDark);
    // Resets the tint to white, so that the pane's items are drawn in their own colours.
    zge::currentShaderColor = {1.0f, 1.0f, 1.0f, 1.0f};
    craftingPane->renderItems(0.0f, *client);
    if (selectedItem != nullptr && resultLabel != nullptr) {
        resultLabel->render(*client, 0, 0);
    }
    const bool small = kind == 0;
    const int32_t side = small ? 2 : 3;
    const int32_t x0 = craftArea.x + craftArea.width / 2 - 30 + (small ? 10 : 0);
    const int32_t y0 = craftArea.y + (small ? 10 : 0);
    ItemRenderer* items = ItemRenderer::getInstance();
    TextureManager* textures = client->getTextures();
    for (int32_t row = 0; row < side; ++row) {
        for (int32_t column = 0; column < side; ++column) {
            const float cx = static_cast<float>(x0 + 20 * column);
            const float cy = static_cast<float>(y0 + 20 * row);
            if (cellLayer != nullptr) {
                cellLayer->draw(cx, cy);
            }
            const GridCell& cell = gridCells[static_cast<size_t>(row * 3 + column)];
            if (selectedItem != nullptr && cell.state != 0 && !cell.item.isNull() && items != nullptr &&
                textures != nullptr) {
                // Ingredients held are drawn at full brightness, missing ones at half.
                items->renderGuiItemInAtlas(*textures, &cell.item, 0, cx + 2.0f, cy + 1.0f,
                                            cell.state == 2 ? 1.0f : 0.5f, 1.0f, false);
            }
        }
    }
    if (craftButton != nullptr && craftButton->visible && selectedItem != nullptr && font != nullptr) {
        const std::string text = std::to_string(selectedItem->result.count) + " x ";
        const int32_t textWidth = font->width(text);
        // Centres the count and the icon after it as one group; the extra 10 is about half the
        // icon's width.
        const float x = static_cast<float>(craftButton->x + craftButton->width / 2 - textWidth / 2 - 10);
        const float y = static_cast<float>(craftButton->y + craftButton->height / 2 - 10);
        const bool none = selectedItem->maxCraftable < 1;
        font->drawShadow(text, x, y + 6.0f, none ? kGrey : Color::WHITE);
        if (items != nullptr && textures != nullptr) {
            items->renderGuiItemInAtlas(
                *textures, &selectedItem->result, 0, x + static_cast<float>(textWidth) + 2.0f,
                y + (craftButton->pressed ? 2.0f : 1.0f), none ? 0.5f : 1.0f, 1.0f, false);
        }
    }
}

void SurvivalInventoryScreen::_renderArmorPage() {
    if (armorFrameLayer != nullptr && armorFrame.width > 0) {
        armorFrameLayer->setSize(static_cast<float>(armorFrame.width), static_cast<float>(armorFrame.height));
        armorFrameLayer->draw(static_cast<float>(armorFrame.x), static_cast<float>(armorFrame.y));
    }
    if (armorPane != nullptr) {
        armorPane->renderItems(0.0f, *client);
    }
    if (playerFrameLayer != nullptr && playerView.width > 0) {
        playerFrameLayer->setSize(static_cast<float>(playerView.width),
                                  static_cast<float>(playerView.height));
        playerFrameLayer->draw(static_cast<float>(playerView.x), static_cast<float>(playerView.y));
    }
    Player* player = client->getLocalPlayer();
    ItemRenderer* items = ItemRenderer::getInstance();
    TextureManager* textures = client->getTextures();
    for (int32_t i = 0; i < 4; ++i) {
        const BlankButton& button = *armorButtons[static_cast<size_t>(i)];
        const auto bx = static_cast<float>(button.x);
        const auto by = static_cast<float>(button.y);
        if (cellLayer != nullptr) {
            cellLayer->draw(bx, by);
        }
        // The cursor shows only for a gamepad, and only while the worn slots rather than the list
        // have focus.
        if (highlightLayer != nullptr && i == armorCursor && !armorPaneFocused &&
            client->getInputMode() == InputMode::GamePad) {
            highlightLayer->draw(bx - 2.0f, by - 2.0f);
        }
        const ItemInstance* worn = player != nullptr ? player->getArmor(i) : nullptr;
        if (worn != nullptr && items != nullptr && textures != nullptr) {
            items->renderGuiItemInAtlas(*textures, worn, 0, bx + 2.0f, by + 2.0f, 1.0f, 1.0f, false);
            items->renderDurabilityBar(worn, bx + 2.0f, by + 2.0f);
        } else if (textures != nullptr) {
            textures->bindTexture("gui/icons.png", 0);
            // An empty slot shows its placeholder from the icon sheet, one 16 unit row per slot:
            // slot 2 reads from row offset 32.
            blit(static_cast<int>(bx) + 2, static_cast<int>(by) + 2, 240, 16 * i, 16, 16);
        }
    }
}

// Draws from back to front, so the order matters: the other tabs, the panel over their edge, the
// buttons, the page, then the selected tab over the panel and the popup on top.
void SurvivalInventoryScreen::render(int32_t pointerX, int32_t pointerY, float partialTicks) {
    if (client == nullptr || panelLayer == nullptr) {
        return;
    }
    renderBackground();
    Gui* gui = client->getGui();
    if (gui != nullptr) {
        gui->renderToolbar(partialTicks, 1.0f);
    }
    zge::currentShaderColor = {0.75f, 0.75f, 0.75f, 1.0f};
    for (auto& [p, tab] : tabs) {
        if (tab.get() != selectedTab) {
            _renderTab(*tab, p, 0.7f, pointerX, pointerY);
        }
    }
    zge::currentShaderColor = {1.0f, 1.0f, 1.0f, 1.0f};
    panelLayer->draw(static_cast<float>(panel.x), static_cast<float>(panel.y));
    // Draws the registered buttons and labels on top of the panel; drawn earlier, they would be
    // covered by it.
    Screen::render(pointerX, pointerY, partialTicks);
    if (page == 0 && inventoryPane != nullptr) {
        const IntRect& area = inventoryPane->getArea();
        fill(static_cast<float>(area.x - sideGap), static_cast<float>(area.y), static_cast<float>(area.x),
             static_cast<float>(area.y + area.height), kDark);
        fill(static_cast<float>(area.x + area.width), static_cast<float>(area.y),
             static_cast<float>(area.x + area.width + sideGap), static_cast<float>(area.y + area.height),
             kDark);
        zge::currentShaderColor = {1.0f, 1.0f, 1.0f, 1.0f};
        if (paneFrameLayer != nullptr) {
            // The frame is one unit larger than the pane on each side, so it surrounds the cells.
            paneFrameLayer->setSize(static_cast<float>(area.width + 2), static_cast<float>(area.height + 2));
            paneFrameLayer->draw(static_cast<float>(area.x - 1), static_cast<float>(area.y - 1));
        }
        inventoryPane->renderItems(0.0f, *client);
    } else if (page == 1) {
        _renderCraftingPage();
    } else {
        _renderArmorPage();
    }
    zge::currentShaderColor = {1.0f, 1.0f, 1.0f, 1.0f};
    for (auto& [p, tab] : tabs) {
        if (tab.get() == selectedTab) {
            _renderTab(*tab, p, 1.0f, pointerX, pointerY);
        }
    }
    if (gui != nullptr && font != nullptr) {
        gui->renderPopup(width, *font, height - 19);
    }
}
