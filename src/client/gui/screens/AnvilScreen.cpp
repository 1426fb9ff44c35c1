/*
 * Runs the anvil window, where stacks move between the player's inventory and three cells and a
 * text field edits the item name. The constructor makes the menu and the cells, init the other
 * widgets, and setupPositions the inventory pane, so other methods test the pane for null.
 * rebuildLists keeps the lists behind the pane current; a choice in the pane leads to
 * moveIntoCell, and a click on a cell can lead to takeFromCell. anvilFocused decides whether
 * direction and ok input goes to the cells or the pane. render also drives the timed hold on a
 * pane entry.
 */
#include "client/gui/screens/AnvilScreen.h"

#include "Core/Resources/I18n.h"
#include "Renderer/GlobalConstantBuffers.h"
#include "client/KubrinClient.h"
#include "client/gui/Font.h"
#include "client/gui/Gui.h"
#include "client/gui/NinePatch.h"
#include "client/gui/components/ControllerButtonRenderer.h"
#include "client/gui/components/ImageButton.h"
#include "client/gui/components/TButton.h"
#include "client/gui/components/TextBox.h"
#include "client/renderer/entity/ItemRenderer.h"
#include "client/renderer/texture/TextureManager.h"
#include "world/entity/player/Inventory.h"
#include "world/entity/player/Player.h"
#include "world/item/AnvilMenu.h"
#include "world/item/Item.h"
#include "world/level/TileSource.h"
#include "world/level/tile/AnvilTile.h"
#include "world/level/tile/Tile.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kSheet = "gui/spritesheet.png";
const Color kCaption{240.0f / 255.0f, 240.0f / 255.0f, 240.0f / 255.0f, 1.0f};
const Color kCost{128.0f / 255.0f, 1.0f, 32.0f / 255.0f, 1.0f};
const Color kUnpayable{1.0f, 96.0f / 255.0f, 96.0f / 255.0f, 1.0f};

bool _hasStack(const ItemInstance* stack) {
    return !BaseContainerScreen::isEmptyStack(stack);
}

// The count is not compared, since moveIntoCell uses this to decide whether two stacks may merge.
bool _sameKind(const ItemInstance& a, const ItemInstance& b) {
    return a.item == b.item && a.tile == b.tile && a.aux == b.aux;
}

} // namespace

// A cell's button id, its index in cells and its menu slot number are the same value, 0 to 2, and
// buttonClicked and _renderCells rely on that. Cells and header are made here, so a repeated init
// just lists them again.
AnvilScreen::AnvilScreen(Player& player, const TilePos& position)
    : BaseContainerScreen(std::make_unique<AnvilMenu>(player, position)), player(player), position(position) {
    for (int32_t i = 0; i < 3; ++i) {
        cells[static_cast<size_t>(i)] = std::make_unique<BlankButton>(i);
        cells[static_cast<size_t>(i)]->width = kSlotSize;
        cells[static_cast<size_t>(i)]->height = kSlotSize;
    }
    header = std::make_unique<Touch::THeader>(kHeaderId, "tile.anvil.name");
    header->active = false;
}

AnvilScreen::~AnvilScreen() {
    // The pane was given a reference to this screen, so it goes first, while the other members
    // still exist.
    pane.reset();
}

// The cast holds because the constructor hands the base class an AnvilMenu. A null menu stays
// null, which callers test.
AnvilMenu* AnvilScreen::anvilMenu() const {
    return static_cast<AnvilMenu*>(getMenu());
}

void AnvilScreen::init() {
    BaseContainerScreen::init();
    // Drops whatever was listed before. The lists hold raw pointers, so they are emptied before
    // closeButton is destroyed.
    buttons.clear();
    guiElements.clear();
    closeButton.reset();
    // Gamepad mode has no close button; there cancel closes the window in handleButtonRelease.
    if (client->getInputMode() != InputMode::GamePad) {
        closeButton = std::make_unique<ImageButton>(kCloseId, "");
        ImageDef image;
        image.textureName = kSheet;
        image.width = 18.0f;
        image.height = 18.0f;
        image.source = {60, 0, 18, 18};
        image.hasSource = true;
        closeButton->setImageDef(image, true);
    }
    // The header first: drawn after the close button it would cover it.
    buttons.push_back(header.get());
    if (closeButton != nullptr) {
        buttons.push_back(closeButton.get());
    }
    for (auto& cell : cells) {
        buttons.push_back(cell.get());
    }
    // Not listed as a button: setupPositions puts it into guiElements. Being non-null, it also
    // tells setupPositions and render that init has run.
    nameField = std::make_unique<TextBox>(*client, "container.repair", kMaxNameLength, "", nullptr, 0);
    nameField->width = 142;
    // The four layers are made together or not at all, so later code tests backgroundLayer alone
    // before it uses paneFrameLayer.
    if (TextureManager* textures = client->getTextures()) {
        const NinePatchFactory factory(*textures, kSheet);
        backgroundLayer = factory.createLayer({0, 0, 16, 16}, 4, 4, 16.0f, 16.0f);
        cellLayer = factory.createLayer({0, 32, 8, 8}, 3, 3, kSlotSize, kSlotSize);
        highlightLayer = factory.createLayer({10, 42, 16, 16}, 5, 5, kSlotSize + 4, kSlotSize + 4);
        paneFrameLayer = factory.createLayer({28, 42, 4, 4}, 1, 1, 4.0f, 4.0f);
        paneFrameLayer->skipMask = 1 << 4;
    }
}

void AnvilScreen::setupPositions() {
    if (client == nullptr || nameField == nullptr) {
        return;
    }
    header->x = 0;
    header->y = 0;
    header->width = width;
    header->height = 26;
    if (closeButton != nullptr) {
        closeButton->x = width - 19;
        closeButton->y = 0;
        closeButton->width = 19;
        closeButton->height = 19;
    }
    // Rounds a third of the width down to whole cells, so no column is cut. If kCell were 24, a
    // width of 400 would give 133, then 5 cells, then 120.
    paneArea = {10, 32, kCell * ((width / 3) / kCell), height - 40};
    const int32_t f = kSlotSize;
    // The anvil side is placed from l, just inside the pane's right edge. With l = 100 and f = 30
    // the field and the input cell start at 115, the material cell at 160 and the result cell at
    // 217.
    const int32_t l = paneArea.x + paneArea.width - 2;
    const int32_t top = static_cast<int32_t>(std::floor(0.35 * height));
    nameField->x = l + f / 2;
    nameField->y = top;
    // Layout can run more than once; without the clear the field would be listed again each time.
    guiElements.clear();
    guiElements.push_back(nameField.get());
    const int32_t cellY = top + nameField->height + 14;
    cells[kInputId]->x = l + f / 2;
    cells[kMaterialId]->x = l + 2 * f;
    cells[kResultId]->x = l + 4 * f - 3;
    for (auto& cell : cells) {
        cell->y = cellY;
    }
    if (backgroundLayer != nullptr) {
        backgroundLayer->setSize(static_cast<float>(width), static_cast<float>(height));
        // Two larger than the pane, because render draws the frame one unit above and to the left
        // of it.
        paneFrameLayer->setSize(static_cast<float>(paneArea.width + 2),
                                static_cast<float>(paneArea.height + 2));
    }
    // The lists must be current first, since the new pane is created with their size. It replaces
    // the old pane, whose state is lost.
    rebuildLists();
    pane = std::make_unique<Touch::InventoryPane>(*this, *client, paneArea, 0, 0.0f,
                                                  static_cast<int32_t>(displayItems.size()), kCell, 0, true,
                                                  true, false);
    pane->innerMarginX = 0;
    pane->innerMarginY = 0;
}

// displayItems and displaySlots run in parallel: entry i of one belongs to entry i of the other.
// displayItems holds pointers, so it is rebuilt after stacks move and again in tick and render.
void AnvilScreen::rebuildLists() {
    listInventoryStacks(player.inventory, displayItems, displaySlots);
    // An empty pane cannot keep the focus. Later stacks do not bring it back by themselves; the ok
    // button does, in handleButtonRelease.
    if (displayItems.empty()) {
        anvilFocused = true;
    }
    if (pane != nullptr) {
        pane->setNumItems(static_cast<int32_t>(displayItems.size()));
    }
}

bool AnvilScreen::_paneFocused() const {
    return !displayItems.empty() && !anvilFocused;
}

void AnvilScreen::getItems(std::vector<const ItemInstance*>& out, Touch::InventoryPane&) {
    out = displayItems;
}

// While the result cell is selected all entries are refused, because nothing can be put there.
bool AnvilScreen::isAllowed(int32_t index) {
    return index >= 0 && index < static_cast<int32_t>(displayItems.size()) &&
           _hasStack(displayItems[static_cast<size_t>(index)]) && selectedCell != kResultId;
}

// index counts pane entries, and displaySlots turns it into an inventory slot. The return value is
// true even when nothing moved. The lists are rebuilt before the pane refreshes, so it does not
// read entries from before the move.
bool AnvilScreen::onItemSelected(Touch::InventoryPane&, int32_t index) {
    if (index >= 0 && index < static_cast<int32_t>(displaySlots.size())) {
        moveIntoCell(displaySlots[static_cast<size_t>(index)]);
    }
    rebuildLists();
    if (pane != nullptr) {
        pane->refreshItems();
    }
    return true;
}

// The hold says how many items are wanted and room caps it: 10 wanted with room for 4 gives 4.
int32_t AnvilScreen::_takeAmount(const ItemInstance& source, int32_t room) const {
    return std::min(hold.amountFor(source.count), room);
}

void AnvilScreen::_setCell(int32_t cell, const ItemInstance& stack) {
    setMenuSlot(cell, stack);
}

// Moves items to the selected cell, as a new stack or on top of one of the same kind; a different
// kind in the cell stops the move. The return value tells whether the number of empty inventory
// slots changed, not whether items moved: taking 3 from a stack of 10 gives false.
bool AnvilScreen::moveIntoCell(int32_t slot) {
    AnvilMenu* menu = anvilMenu();
    Inventory& inventory = player.inventory;
    const ItemInstance* found = inventory.getItem(slot);
    // Only the input and material cells take stacks.
    if (menu == nullptr || !_hasStack(found) || (selectedCell != kInputId && selectedCell != kMaterialId)) {
        return false;
    }
    // A copy, because removeMatching below changes the inventory that the stack was found in.
    const ItemInstance source(*found);
    const int32_t emptyBefore = inventory.getEmptySlotsCount();
    const ItemInstance* target = menu->getSlot(selectedCell);
    const int32_t max = source.getMaxStackSize();
    // Stays null unless the cell already holds a stack; the isNull test further down uses that to
    // tell a new stack from a merge.
    ItemInstance placed;
    int32_t room = 0;
    if (_hasStack(target) && _sameKind(*target, source)) {
        if (target->count >= max) {
            return false;
        }
        // With 60 of 64 in the cell, room is 4, so at least 6 of 10 waiting items stay behind.
        // This keeps the sum written later at or below max.
        room = max - target->count;
        placed = *target;
    } else if (_hasStack(target)) {
        return false;
    } else {
        room = max;
    }
    const int32_t amount = _takeAmount(source, room);
    // An amount outside 1 to source.count would move nothing or create items, so the move ends
    // before anything has changed.
    if (amount < 1 || amount > source.count) {
        return false;
    }
    ItemInstance taken(source);
    taken.count = static_cast<uint8_t>(amount);
    inventory.removeMatching(taken, true);
    if (placed.isNull()) {
        placed = taken;
        // A new input item puts its own name into the field. Adding to a stack already there keeps
        // what was typed.
        if (selectedCell == kInputId && nameField != nullptr) {
            nameField->setText(placed.getName());
        }
    } else {
        placed.count = static_cast<uint8_t>(placed.count + amount);
    }
    _setCell(selectedCell, placed);
    const bool changed = inventory.getEmptySlotsCount() != emptyBefore;
    inventoryChanged = inventoryChanged || changed;
    return changed;
}

// Empties a cell into the inventory. Taking the result also pays the cost and uses up the input
// and material; from the other two cells the stack just goes back.
void AnvilScreen::takeFromCell(int32_t cell) {
    AnvilMenu* menu = anvilMenu();
    if (menu == nullptr || cell < kInputId || cell > kResultId) {
        return;
    }
    const ItemInstance* held = menu->getSlot(cell);
    if (!_hasStack(held)) {
        return;
    }
    // Copied before any cell is written, because held points at the menu's own stack and those
    // writes replace it.
    const ItemInstance taken(*held);
    Inventory& inventory = player.inventory;
    const int32_t emptyBefore = inventory.getEmptySlotsCount();
    if (cell == kResultId) {
        if (!menu->mayPickupResult()) {
            return;
        }
        const bool instant = player.abilities.instabuild;
        if (!instant) {
            // The cost and the material are read before the cells change, so whatever the writes
            // do to the menu cannot alter them.
            player.addLevels(-menu->cost);
        }
        ItemInstance material(menu->material);
        // With 5 in the cell and 3 used up, 2 stay; with just 3 in the cell it becomes empty.
        if (material.count > menu->materialCount) {
            material.count = static_cast<uint8_t>(material.count - menu->materialCount);
        } else {
            material = ItemInstance();
        }
        _setCell(kInputId, ItemInstance());
        _setCell(kMaterialId, material);
        // The anvil wears on the authoritative side alone. The roll scales a 32-bit random number
        // by 1 / 2^32, so 2147483648 becomes 0.5; with instant build it is fixed at 1.0 and no
        // number is drawn.
        if (!isClientCopy()) {
            // The roll is drawn even with instant build only when it can wear.
            const float roll =
                instant ? 1.0f : static_cast<float>(player.random._genRandInt32() * (1.0 / 4294967296.0));
            if (player.region != nullptr) {
                AnvilTile::useAnvil(*player.region, position, instant, roll);
            }
        }
    }
    // Reached for all three cells. The test after it reads the menu again, so taking the material
    // keeps the name in the field, while taking the input or the result clears it.
    _setCell(cell, ItemInstance());
    if (!_hasStack(menu->getSlot(kInputId)) && nameField != nullptr) {
        nameField->setText("");
    }
    // add works on its own copy, whose count then tells what did not fit. That rest is dropped
    // into the world, so a full inventory loses nothing.
    ItemInstance back(taken);
    if (!inventory.add(back) && back.count > 0) {
        player.drop(&back);
    }
    inventoryChanged = inventoryChanged || inventory.getEmptySlotsCount() != emptyBefore;
}

// color is written only together with a text, so the caller's value stands when the line is empty.
// The too-expensive case comes before the result test and so shows even without a result.
std::string AnvilScreen::costLine(Color& color) const {
    AnvilMenu* menu = anvilMenu();
    if (menu == nullptr || menu->cost <= 0) {
        return {};
    }
    if (menu->cost >= AnvilMenu::kTooExpensive && !player.abilities.instabuild) {
        color = kUnpayable;
        return I18n::get("container.repair.expensive");
    }
    if (!_hasStack(&menu->result)) {
        return {};
    }
    color = menu->mayPickupResult() ? kCost : kUnpayable;
    return I18n::get("container.repair.cost", {std::to_string(menu->cost)});
}

void AnvilScreen::updateHold(int32_t cell, int32_t heldMs) {
    if (pane == nullptr) {
        return;
    }
    // Cleared before the checks, so that an early return leaves no bar on the pane. A negative
    // cell or time means that nothing is held.
    pane->progressCell = -1;
    hold.heldMs = heldMs;
    AnvilMenu* menu = anvilMenu();
    if (cell < 0 || cell >= static_cast<int32_t>(displayItems.size()) || menu == nullptr || heldMs < 0) {
        return;
    }
    const ItemInstance* source = displayItems[static_cast<size_t>(cell)];
    // A stack of one leaves no amount to choose, so it gets no bar.
    if (!_hasStack(source) || source->count <= 1 || !isAllowed(cell)) {
        return;
    }
    // A null target, a full cell or a stack of another kind stops the bar, so no progress shows
    // for a move that could not be made.
    const ItemInstance* target = menu->getSlot(selectedCell);
    const bool fits = target == nullptr    ? false
                      : !_hasStack(target) ? true
                                           : ItemInstance::isStackableWith(source, target) &&
                                                 target->count < target->getMaxStackSize();
    if (!fits) {
        return;
    }
    const ContainerHold::Step step = hold.step(heldMs, source->count);
    pane->progressCell = cell;
    pane->progress = step.bar;
    // Has to stay last: onItemSelected rebuilds displayItems, after which source must not be used.
    if (step.moveNow) {
        onItemSelected(*pane, cell);
    }
}

void AnvilScreen::tick() {
    TileSource* region = player.region;
    // The anvil can be broken or replaced while the window is open; the container then closes and
    // the rest of the tick is skipped. Without a region there is nothing to compare.
    if (region != nullptr && (Tile::anvil == nullptr || region->getTile(position) != Tile::anvil->id)) {
        player.closeContainer();
        return;
    }
    // The flag covers one tick; moves after this point set it again.
    inventoryChanged = false;
    rebuildLists();
    if (pane != nullptr) {
        // Counts down to -1 and stops there.
        if (pane->flashCountdown >= 0) {
            --pane->flashCountdown;
        }
        pane->verticalBar.tickFade();
        pane->horizontalBar.tickFade();
    }
    BaseContainerScreen::tick();
}

// In touch mode one tap takes the stack. With other input the first click selects the cell, and
// another click on the selected cell takes from it.
void AnvilScreen::buttonClicked(Button* button) {
    if (button == nullptr) {
        return;
    }
    if (closeButton != nullptr && button == closeButton.get()) {
        player.closeContainer();
        return;
    }
    const int32_t id = button->id;
    if (id >= kInputId && id <= kResultId) {
        if (client->getInputMode() == InputMode::Touch) {
            takeFromCell(id);
        } else if (id == selectedCell) {
            takeFromCell(id);
        } else {
            selectedCell = id;
            cursor = id;
        }
    }
    rebuildLists();
    if (pane != nullptr) {
        pane->refreshItems();
    }
}

// Up and down switch between the name field and the cells, entering the cells at the input.
void AnvilScreen::_moveCursor(int32_t direction) {
    // 1 up, 2 down, 3 left, 4 right.
    if (direction == 1 || direction == 2) {
        cursor = cursor == kNameField ? kInputId : kNameField;
        selectedCell = cursor;
        return;
    }
    if (cursor == kNameField) {
        cursor = direction == 3 ? kResultId : kInputId;
        return;
    }
    // Adding 2 before the remainder is a step left without a negative number: 0 goes to 2 and 2 to
    // 1, while a step right turns 2 into 0. The new cell then takes the same path as a click.
    cursor = (cursor + (direction == 3 ? 2 : 1)) % 3;
    buttonClicked(cells[static_cast<size_t>(cursor)].get());
}

// In the pane, ok just starts the clock; the choice follows on release, or in updateHold once the
// hold lasts long enough. With the anvil focused, ok does nothing until its release.
void AnvilScreen::handleButtonPress(KubrinClient&, uint16_t buttonId) {
    if (_paneFocused() && buttonId == _buttonId("button.menu_ok")) {
        hold.press(_nowMs());
        return;
    }
    int32_t direction = 0;
    if (buttonId == _buttonId("button.menu_up")) {
        direction = 1;
    } else if (buttonId == _buttonId("button.menu_down")) {
        direction = 2;
    } else if (buttonId == _buttonId("button.menu_left")) {
        direction = 3;
    } else if (buttonId == _buttonId("button.menu_right")) {
        direction = 4;
    }
    if (direction == 0) {
        return;
    }
    if (anvilFocused) {
        _moveCursor(direction);
    } else if (pane != nullptr) {
        pane->moveSelection(direction);
    }
}

void AnvilScreen::handleButtonRelease(KubrinClient&, uint16_t buttonId) {
    const uint16_t ok = _buttonId("button.menu_ok");
    const uint16_t cancel = _buttonId("button.menu_cancel");
    if (_paneFocused()) {
        if (buttonId == ok && pane != nullptr) {
            // The hold is released after toggleSelected, so a selection made there can still use
            // the time held.
            pane->toggleSelected(pane->getSelected());
            hold.release();
        } else if (buttonId == cancel) {
            anvilFocused = true;
        }
        return;
    }
    AnvilMenu* menu = anvilMenu();
    if (buttonId == ok) {
        if (cursor == kNameField) {
            // Without an input item there is nothing to rename, so the field takes focus only with
            // one. The pointer handlers use the same test.
            if (menu != nullptr && _hasStack(&menu->input) && nameField != nullptr) {
                nameField->focus(*client);
            }
        } else if (cursor == kResultId) {
            buttonClicked(cells[kResultId].get());
        } else if (!displayItems.empty()) {
            // From the input or material cell, ok moves the focus into the pane to pick a stack.
            // Releasing the hold keeps an earlier press from counting there.
            anvilFocused = false;
            hold.release();
        }
    } else if (buttonId == _buttonId("button.menu_clear")) {
        if (cursor == kInputId || cursor == kMaterialId) {
            takeFromCell(cursor);
        }
    } else if (buttonId == cancel) {
        // Cancel ends typing first, and closes the window only when the field is not being edited.
        if (nameField != nullptr && nameField->isEditing()) {
            nameField->loseFocus(*client);
        } else {
            player.closeContainer();
        }
    }
}

// During editing the field gets all pointer input, so buttons and cells cannot be hit. Otherwise
// Screen gets the press as well, and the field is left out while the input cell is empty.
void AnvilScreen::pointerPressed(int32_t x, int32_t y) {
    AnvilMenu* menu = anvilMenu();
    if (nameField != nullptr && nameField->isEditing()) {
        nameField->focusedPointerPressed(*client, x, y);
        return;
    }
    if (nameField != nullptr && menu != nullptr && _hasStack(&menu->input)) {
        nameField->pointerPressed(*client, x, y);
    }
    Screen::pointerPressed(x, y);
}

// Has the same cases as pointerPressed; keep the two alike, so the field sees the release that
// belongs to a press.
void AnvilScreen::pointerReleased(int32_t x, int32_t y) {
    AnvilMenu* menu = anvilMenu();
    if (nameField != nullptr && nameField->isEditing()) {
        nameField->focusedPointerReleased(*client, x, y);
        return;
    }
    if (nameField != nullptr && menu != nullptr && _hasStack(&menu->input)) {
        nameField->pointerReleased(*client, x, y);
    }
    Screen::pointerReleased(x, y);
}

void AnvilScreen::directionChanged(int32_t stick, int32_t direction, int32_t) {
    if (stick != 1 || direction < 1 || direction > 4) {
        return;
    }
    if (anvilFocused) {
        _moveCursor(direction);
    } else if (pane != nullptr) {
        pane->moveSelection(direction);
    }
}

// A held stick repeats in the pane but not among the cells, where a cursor step can set off a
// click.
void AnvilScreen::directionRepeated(int32_t stick, int32_t direction, int32_t) {
    if (stick == 1 && direction >= 1 && direction <= 4 && _paneFocused() && pane != nullptr) {
        pane->moveSelection(direction);
    }
}

// The menu gets the whole text after each input, provisional or not, so it works with the name
// shown in the field.
void AnvilScreen::handleTextChar(const std::string& text, bool provisional) {
    if (nameField != nullptr && nameField->isEditing()) {
        nameField->handleTextChar(*client, text, provisional);
        if (AnvilMenu* menu = anvilMenu()) {
            menu->setItemName(nameField->getText());
        }
        return;
    }
    Screen::handleTextChar(text, provisional);
}

// Like typing, a replaced text is passed on to the menu. Outside editing the call has no effect.
void AnvilScreen::setTextboxText(const std::string& text) {
    if (nameField != nullptr && nameField->isEditing()) {
        nameField->setTextboxText(text);
        if (AnvilMenu* menu = anvilMenu()) {
            menu->setItemName(nameField->getText());
        }
    }
}

// Drawing

void AnvilScreen::_renderCells() {
    AnvilMenu* menu = anvilMenu();
    ItemRenderer* items = ItemRenderer::getInstance();
    TextureManager* textures = client->getTextures();
    Gui* gui = client->getGui();
    for (int32_t i = 0; i < 3; ++i) {
        const BlankButton& cell = *cells[static_cast<size_t>(i)];
        const auto x = static_cast<float>(cell.x);
        const auto y = static_cast<float>(cell.y);
        // Set again for each cell, so a colour left behind by drawing an item does not tint the
        // next frame.
        zge::currentShaderColor = {1.0f, 1.0f, 1.0f, 1.0f};
        if (cellLayer != nullptr) {
            cellLayer->draw(x, y);
        }
        // The highlight is 4 larger than a cell, hence the offset of 2 to centre it. It is hidden
        // while the pane has the focus.
        if (highlightLayer != nullptr && i == selectedCell && anvilFocused) {
            highlightLayer->draw(x - 2.0f, y - 2.0f);
        }
        const ItemInstance* stack = menu != nullptr ? menu->getSlot(i) : nullptr;
        if (!_hasStack(stack) || items == nullptr || textures == nullptr) {
            continue;
        }
        items->renderGuiItemInAtlas(*textures, stack, 0, x + 7.0f, y + 7.0f, 1.0f, 1.0f, false);
        if (gui != nullptr) {
            gui->renderSlotText(stack, x + 3.0f, y + 3.0f, false);
        }
        // For items with a maximum damage, aux holds the wear, so 0 means unworn and needs no bar.
        if (stack->item != nullptr && stack->item->getMaxDamage() > 0 && stack->aux > 0) {
            items->renderDurabilityBar(stack, x + 6.0f, y + 13.0f);
        }
    }
}

void AnvilScreen::render(int32_t pointerX, int32_t pointerY, float partialTicks) {
    if (client == nullptr || nameField == nullptr || backgroundLayer == nullptr) {
        return;
    }
    zge::currentShaderColor = {1.0f, 1.0f, 1.0f, 1.0f};
    backgroundLayer->draw(0.0f, 0.0f);
    // While the name is edited, just the background and the field are drawn; the hold and the
    // cells wait until editing ends.
    if (nameField->isEditing()) {
        nameField->renderFocused(*client, pointerX, pointerY);
        return;
    }
    Screen::render(pointerX, pointerY, partialTicks);
    // Refreshed before the hold is checked and the pane is drawn, since both depend on the
    // pointers in displayItems.
    rebuildLists();
    if (pane != nullptr) {
        if (client->getInputMode() == InputMode::GamePad) {
            // Passing -1 makes updateHold clear the bar, so no hold counts while the anvil has the
            // focus.
            updateHold(pane->getSelected(), anvilFocused ? -1 : hold.pressHeldMs(_nowMs()));
        } else {
            int32_t cell = -1;
            int32_t ms = -1;
            // For touch and mouse the pane times the hold itself. Without one updateHold does not
            // run, so the bar is cleared here.
            if (pane->queryHoldTime(cell, ms)) {
                updateHold(cell, ms);
            } else {
                pane->progressCell = -1;
            }
        }
    }
    if (pane != nullptr) {
        zge::currentShaderColor = {1.0f, 1.0f, 1.0f, 1.0f};
        pane->renderItems(0.0f, *client);
        paneFrameLayer->draw(static_cast<float>(paneArea.x - 1), static_cast<float>(paneArea.y - 1));
    }
    _renderCells();
    AnvilMenu* menu = anvilMenu();
    TextureManager* textures = client->getTextures();
    const BlankButton& material = *cells[kMaterialId];
    const BlankButton& result = *cells[kResultId];
    if (textures != nullptr) {
        zge::currentShaderColor = {1.0f, 1.0f, 1.0f, 1.0f};
        textures->bindTexture(kSheet, 0);
        const int32_t ax = material.x + material.width + 2;
        const int32_t ay = result.y + 8;
        blit(ax, ay, 72, 20, 24, 16);
        // When the result can be taken, an image from 16 rows further down the sheet covers the
        // first one.
        if (menu != nullptr && _hasStack(&menu->result) && menu->mayPickupResult()) {
            blit(ax, ay, 72, 36, 24, 16);
        }
    }
    // The name field is one of the elements Screen::render drew.
    if (selectedCell == kNameField) {
        nameField->drawInsetFrame(0);
    }
    // The captions and the button hints below need the font for drawing or measuring.
    if (font == nullptr) {
        return;
    }
    Color costColor = kCost;
    const std::string cost = costLine(costColor);
    if (!cost.empty()) {
        font->drawShadow(cost, static_cast<float>(nameField->x + 40),
                         static_cast<float>(nameField->y + nameField->height + 2), costColor);
    }
    const BlankButton& input = *cells[kInputId];
    // The middle of the gap between the two cells: an input ending at 145 and a material cell at
    // 160 give 152.5, and the sign is drawn from 3 to the left of that.
    const float plusX = (static_cast<float>(input.x + input.width) + static_cast<float>(material.x)) / 2.0f;
    const float plusY = static_cast<float>(input.y + input.height / 2);
    font->drawShadow("+", plusX - 3.0f, plusY - 3.0f, kCaption);
    font->drawShadow(I18n::get("container.repair"), static_cast<float>(nameField->x + 4),
                     static_cast<float>(nameField->y - 12), kCaption);
    if (client->getInputMode() != InputMode::Touch && controllerButtonRenderer != nullptr) {
        std::string hints[3];
        // The texts follow handleButtonRelease: slot 0 is ok, 1 is cancel and 2 is clear. A change
        // there needs a change here.
        if (_paneFocused()) {
            hints[0] = "Add Item";
            hints[1] = "Back to Anvil";
        } else {
            hints[1] = "Back";
            switch (selectedCell) {
            case kInputId:
                hints[0] = "Select";
                hints[2] = "Remove Input";
                break;
            case kMaterialId:
                hints[0] = "Select";
                hints[2] = "Remove Material";
                break;
            case kResultId: hints[0] = "Take Item"; break;
            default: hints[0] = "Rename Item"; break;
            }
        }
        const auto y = static_cast<int32_t>(0.915f * static_cast<float>(height));
        controllerButtonRenderer->renderButtonHint(static_cast<int32_t>(0.03f * static_cast<float>(width)), y,
                                                   0, hints[0]);
        controllerButtonRenderer->renderButtonHint(
            font->width(hints[0] + "  ") + static_cast<int32_t>(0.07f * static_cast<float>(width)), y, 1,
            hints[1]);
        if (!hints[2].empty()) {
            // Subtracting the text's width aligns this hint to the right, against 95 percent of
            // the screen width.
            controllerButtonRenderer->renderButtonHint(
                static_cast<int32_t>(0.95f * static_cast<float>(width)) - font->width(hints[2]), y, 2,
                hints[2]);
        }
    }
}
