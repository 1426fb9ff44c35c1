/*
 * Joins the player's inventory, shown as a scrolling list, to the two slots and three offers of an
 * enchanting menu. selectedButton says which slot the list feeds: a chosen stack goes through
 * onItemSelected and moveIntoSlot into the menu, and takeBack returns it. slotMode tells whether a
 * game pad moves among the buttons or inside the list. The list holds pointers to stacks, so
 * rebuildLists runs after changes, on ticks and on each frame before they are used. init must come
 * before setupPositions, which makes the pane, and rendering needs the layers init creates.
 */
#include "client/gui/screens/EnchantingScreen.h"

#include "Core/Resources/I18n.h"
#include "Renderer/GlobalConstantBuffers.h"
#include "Renderer/MatrixStack.h"
#include "client/GuiScale.h"
#include "client/KubrinClient.h"
#include "client/gui/Font.h"
#include "client/gui/Gui.h"
#include "client/gui/NinePatch.h"
#include "client/gui/components/ControllerButtonRenderer.h"
#include "client/gui/components/ImageButton.h"
#include "client/gui/components/TButton.h"
#include "client/renderer/entity/ItemRenderer.h"
#include "client/renderer/model/EnchantingBookModel.h"
#include "client/renderer/texture/TextureManager.h"
#include "util/Random.h"
#include "world/entity/player/Inventory.h"
#include "world/entity/player/Player.h"
#include "world/item/EnchantingMenu.h"
#include "world/item/Item.h"
#include "world/level/TileSource.h"
#include "world/level/tile/entity/TileEntity.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kSheet = "gui/spritesheet.png";
constexpr const char* kRemoveMe = "gui/spritesheet_removeme.png";
// Used for an offer's cost and for the player's own level: this one when the offer is affordable
// or the level is at least 1, the next one otherwise.
const Color kLevelColor{0.5f, 1.0f, 0.125f, 1.0f};
const Color kNoLevelColor{0.54f, 0.37f, 0.36f, 1.0f};
const Color kRuneColor{104.0f / 255.0f, 94.0f / 255.0f, 74.0f / 255.0f, 1.0f};
const Color kDimRuneColor{51.0f / 255.0f, 46.0f / 255.0f, 36.0f / 255.0f, 1.0f};

bool _hasStack(const ItemInstance* stack) {
    return !BaseContainerScreen::isEmptyStack(stack);
}

// Both id and aux must match, so an item with the same id but another aux is refused.
bool _isLapis(const ItemInstance& stack) {
    return stack.item != nullptr && stack.getId() == EnchantingScreen::kLapisItemId &&
           stack.aux == EnchantingScreen::kLapisAux;
}

} // namespace

// Only the buttons that need no client are made here; the options and the enchant button take the
// client and wait for init.
EnchantingScreen::EnchantingScreen(Player& player, TileEntity& table)
    : BaseContainerScreen(std::make_unique<EnchantingMenu>(player, table.pos)), player(player),
      position(table.pos) {
    for (int32_t i = 0; i < 2; ++i) {
        // The index is also the button's id, and takeBack uses the same number to index the menu's
        // slots, so the three numberings must stay in step.
        slotButtons[static_cast<size_t>(i)] = std::make_unique<BlankButton>(i);
        slotButtons[static_cast<size_t>(i)]->width = kSlotSize;
        slotButtons[static_cast<size_t>(i)]->height = kSlotSize;
    }
    header = std::make_unique<Touch::THeader>(kHeaderId, "tile.enchantmentTable.name");
    header->active = false;
    backButton = std::make_unique<ImageButton>(kBackId, "");
}

EnchantingScreen::~EnchantingScreen() {
    // The pane was given this screen as its callback, so it goes first, while the lists it could
    // ask for still exist.
    pane.reset();
}

EnchantingMenu* EnchantingScreen::enchantingMenu() const {
    // The cast is unchecked. It holds because the constructor hands the base class an
    // EnchantingMenu; callers still test the result for null.
    return static_cast<EnchantingMenu*>(getMenu());
}

void EnchantingScreen::init() {
    BaseContainerScreen::init();
    const bool gamePad = client->getInputMode() == InputMode::GamePad;
    if (!gamePad) {
        ImageDef image;
        image.textureName = kSheet;
        image.width = 18.0f;
        image.height = 18.0f;
        image.source = {60, 0, 18, 18};
        image.hasSource = true;
        backButton->setImageDef(image, true);
    }
    for (int32_t i = 0; i < 3; ++i) {
        auto option = std::make_unique<Touch::TButton>(kFirstOptionId + i, "", client);
        option->setBackground(*client, kRemoveMe, {8, 32, 8, 8}, {0, 32, 8, 8}, option->width,
                              option->height);
        optionButtons[static_cast<size_t>(i)] = std::move(option);
    }
    enchantButton = std::make_unique<Touch::TButton>(kEnchantId, "", client);
    // buttons holds raw pointers, and the options and the enchant button have just been replaced.
    // Clearing drops the pointers left by an earlier init before the new ones go in.
    buttons.clear();
    buttons.push_back(header.get());
    buttons.push_back(slotButtons[kItemId].get());
    buttons.push_back(slotButtons[kLapisId].get());
    buttons.push_back(enchantButton.get());
    for (auto& option : optionButtons) {
        buttons.push_back(option.get());
    }
    if (!gamePad) {
        buttons.push_back(backButton.get());
    }
    // The layers are made together or not at all, which is why setupPositions and render test
    // backgroundLayer alone before they use the others.
    if (TextureManager* textures = client->getTextures()) {
        const NinePatchFactory factory(*textures, kSheet);
        backgroundLayer = factory.createLayer({0, 0, 16, 16}, 4, 4, 16.0f, 16.0f);
        slotLayer = factory.createLayer({0, 32, 8, 8}, 3, 3, kSlotSize, kSlotSize);
        highlightLayer = factory.createLayer({10, 42, 16, 16}, 5, 5, kSlotSize, kSlotSize);
        paneFrameLayer = factory.createLayer({28, 42, 4, 4}, 1, 1, 4.0f, 4.0f);
        paneFrameLayer->skipMask = 1 << 4;
        coverLayer = NinePatchFactory(*textures, kRemoveMe).createLayer({0, 44, 8, 8}, 3, 3, 8.0f, 8.0f);
    }
    for (int32_t id = 0; id < 8; ++id) {
        // Each id first links to itself, so a direction without a link of its own leaves the focus
        // where it is.
        focusLinks[static_cast<size_t>(id)].to = {id, id, id, id};
    }
    // Up, down, left, right.
    focusLinks[kItemId].to = {kLapisId, kLapisId, kItemId, 2};
    focusLinks[kLapisId].to = {kItemId, kItemId, kLapisId, 4};
    // The options form a ring: up from 2 goes to 4 and down from 4 goes back to 2. Left leads to
    // the item slot from the first and to the lapis slot from the other two. No link leads to the
    // enchant button; OK on an option presses it instead.
    focusLinks[2].to = {4, 3, kItemId, 2};
    focusLinks[3].to = {2, 4, kLapisId, 3};
    focusLinks[4].to = {3, 2, kLapisId, 4};
    book = std::make_unique<EnchantingBookModel>();
}

void EnchantingScreen::setupPositions() {
    if (client == nullptr || enchantButton == nullptr) {
        return;
    }
    header->x = 0;
    header->y = 0;
    header->width = width;
    header->height = 26;
    backButton->x = width - 19;
    backButton->y = 0;
    backButton->width = 19;
    backButton->height = 19;
    // The division rounds the width down to whole cells, so no column is cut off. At a screen
    // width of 320 there are 120 units to fill, and what is left over after the last full cell
    // stays empty.
    paneArea = {10, 32, kCell * ((width / 2 - 40) / kCell), height - 40};
    const int32_t slotX = 10 + paneArea.width + 14;
    slotButtons[kItemId]->x = slotX;
    slotButtons[kItemId]->y = 32;
    slotButtons[kLapisId]->x = slotX;
    slotButtons[kLapisId]->y = 68;
    const int32_t optionX = slotX + 34;
    const int32_t optionWidth = width - optionX - 4;
    // Two and a half lines for each option. With 10-unit lines that is 25, so the options start at
    // 32, 57 and 82 and end at 107.
    const int32_t h = static_cast<int32_t>(2.5f * static_cast<float>(Font::kLineHeight));
    for (int32_t i = 0; i < 3; ++i) {
        Touch::TButton& option = *optionButtons[static_cast<size_t>(i)];
        option.x = optionX;
        option.y = 32 + i * h;
        option.width = optionWidth;
        option.height = h;
    }
    const int32_t bottom = 32 + 3 * h;
    enchantButton->width = std::min(optionWidth / 2, 120);
    // Takes the room under the options less 50, held between 20 and 30. With the options ending at
    // 107, a height of 180 gives 23, a height of 200 gives 30 and a height of 170 gives 20.
    enchantButton->height = std::min(std::max(height - bottom - 50, 20), 30);
    enchantButton->x = optionX + optionWidth / 2 - enchantButton->width / 2;
    enchantButton->y = bottom + 4;
    if (backgroundLayer != nullptr) {
        backgroundLayer->setSize(static_cast<float>(width), static_cast<float>(height));
        paneFrameLayer->setSize(static_cast<float>(paneArea.width + 2),
                                static_cast<float>(paneArea.height + 2));
        coverLayer->setSize(static_cast<float>(optionWidth), static_cast<float>(h));
    }
    // The lists come first because the pane is told its item count when it is built. A new pane is
    // made for every layout, as its area is also fixed at that point.
    rebuildLists();
    pane = std::make_unique<Touch::InventoryPane>(*this, *client, paneArea, 0, 0.0f,
                                                  static_cast<int32_t>(displayItems.size()), kCell, 0, true,
                                                  true, false);
    pane->innerMarginX = 0;
    pane->innerMarginY = 0;
    pane->active = !displayItems.empty() && !slotMode;
}

// Fills two parallel lists: entry i of displayItems is the stack and entry i of displaySlots its
// inventory slot. An index is only good until the next rebuild.
void EnchantingScreen::rebuildLists() {
    listInventoryStacks(player.inventory, displayItems, displaySlots);
    if (displayItems.empty()) {
        // With nothing to list, the focus goes back to the buttons, so a game pad is not left
        // inside an empty list.
        slotMode = true;
    }
    if (pane != nullptr) {
        pane->setNumItems(static_cast<int32_t>(displayItems.size()));
        pane->active = !displayItems.empty() && !slotMode;
    }
}

void EnchantingScreen::getItems(std::vector<const ItemInstance*>& out, Touch::InventoryPane&) {
    out = displayItems;
}

// The answer depends on the focused button as well as on the stack: the item slot wants something
// enchantable and not yet enchanted, the lapis slot wants lapis, and with any other button focused
// every stack is refused.
bool EnchantingScreen::isAllowed(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(displayItems.size())) {
        return false;
    }
    const ItemInstance* stack = displayItems[static_cast<size_t>(index)];
    if (!_hasStack(stack)) {
        return false;
    }
    if (selectedButton == kItemId) {
        return stack->item != nullptr && stack->item->getEnchantValue() > 0 && !stack->isEnchanted();
    }
    if (selectedButton == kLapisId) {
        return _isLapis(*stack);
    }
    return false;
}

bool EnchantingScreen::onItemSelected(Touch::InventoryPane&, int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(displaySlots.size()) ||
        !_hasStack(displayItems[static_cast<size_t>(index)])) {
        return false;
    }
    // moveIntoSlot returns true when the number of empty inventory slots changed, not when
    // something moved, so taking part of a stack leaves dirty alone.
    if (moveIntoSlot(displaySlots[static_cast<size_t>(index)])) {
        dirty = true;
    }
    rebuildLists();
    if (pane != nullptr) {
        pane->refreshItems();
    }
    // True means that the index named a stack, even if that stack was refused and nothing moved.
    return true;
}

// The hold proposes an amount for the stack and the limit caps it at the room in the slot: a
// proposal of 10 with room for 4 takes 4.
int32_t EnchantingScreen::_takeAmount(const ItemInstance& source, int32_t limit) const {
    return std::min(hold.amountFor(source.count), limit);
}

bool EnchantingScreen::moveIntoSlot(int32_t slot) {
    EnchantingMenu* menu = enchantingMenu();
    Inventory& inventory = player.inventory;
    const ItemInstance* found = inventory.getItem(slot);
    if (menu == nullptr || !_hasStack(found)) {
        return false;
    }
    // isAllowed takes a list index, not an inventory slot, so the slot is looked up in the list
    // first. A slot that is not listed gives -1 and is refused.
    const int32_t index = [&] {
        for (size_t i = 0; i < displaySlots.size(); ++i) {
            if (displaySlots[i] == slot) {
                return static_cast<int32_t>(i);
            }
        }
        return -1;
    }();
    if (index < 0 || !isAllowed(index)) {
        return false;
    }
    // A copy, because found points into the inventory, which takeBack and the removal below both
    // change.
    const ItemInstance source(*found);
    const int32_t emptyBefore = inventory.getEmptySlotsCount();
    // Removes up to limit items from the inventory and returns them as a stack of their own; an
    // empty stack means that nothing was removed. The callers must put the result into the menu,
    // or the items are gone.
    const auto take = [&](int32_t limit) {
        const int32_t amount = _takeAmount(source, limit);
        // Checked before anything is removed: a slot never gives more
        // than it holds.
        if (amount < 1 || amount > source.count) {
            return ItemInstance();
        }
        ItemInstance taken(source);
        taken.count = static_cast<uint8_t>(amount);
        inventory.removeMatching(taken, true);
        return taken;
    };
    if (selectedButton == kLapisId) {
        const ItemInstance& held = menu->slots[EnchantingMenu::kFuel];
        const int32_t c = _hasStack(&held) ? held.count : 0;
        const int32_t m = source.getMaxStackSize();
        if (c >= m) {
            return false;
        }
        // Asks only for what still fits: with 60 in the slot and a maximum of 64, at most 4 are
        // taken and the other items stay in the inventory.
        ItemInstance taken = take(m - c);
        if (taken.isNull()) {
            return false;
        }
        // setMenuSlot is given the slot's whole new content, so the lapis already there is added
        // in. The sum cannot pass m, since at most m - c were taken.
        taken.count = static_cast<uint8_t>(taken.count + c);
        setMenuSlot(EnchantingMenu::kFuel, taken);
    } else {
        // The slot holds one item here, so the old one goes back before the new one overwrites it.
        // This comes after the checks above, so a refused stack leaves the held item in place.
        takeBack(kItemId);
        const ItemInstance taken = take(1);
        if (taken.isNull()) {
            return false;
        }
        setMenuSlot(EnchantingMenu::kItem, taken);
    }
    // Compares with the count from before takeBack, so a swap that frees one slot and fills
    // another counts as no change.
    return inventory.getEmptySlotsCount() != emptyBefore;
}

void EnchantingScreen::takeBack(int32_t slot) {
    EnchantingMenu* menu = enchantingMenu();
    if (menu == nullptr || (slot != kItemId && slot != kLapisId)) {
        return;
    }
    // A copy, because the menu slot is emptied before its content goes to the inventory.
    const ItemInstance held = menu->slots[static_cast<size_t>(slot)];
    if (!_hasStack(&held)) {
        return;
    }
    Inventory& inventory = player.inventory;
    const int32_t emptyBefore = inventory.getEmptySlotsCount();
    setMenuSlot(slot, ItemInstance());
    ItemInstance back(held);
    // What the inventory has no room for is dropped into the world rather than lost.
    if (!inventory.add(back) && back.count > 0) {
        player.drop(&back);
    }
    // Only ever sets the mark, so a change noted earlier in the same tick is kept.
    dirty = dirty || inventory.getEmptySlotsCount() != emptyBefore;
}

bool EnchantingScreen::isAffordable(int32_t i) const {
    EnchantingMenu* menu = enchantingMenu();
    if (menu == nullptr || i < 0 || i > 2) {
        return false;
    }
    const ItemInstance& lapis = menu->slots[EnchantingMenu::kFuel];
    const int32_t count = _hasStack(&lapis) ? lapis.count : 0;
    // Option i needs i + 1 lapis and a level of at least its cost: the third option at cost 30
    // asks for 3 lapis and level 30. This decides how the options are drawn; enchanting itself
    // goes by the menu's isOptionAvailable.
    return count >= i + 1 && player.getLevel() >= menu->options[static_cast<size_t>(i)].cost;
}

Button* EnchantingScreen::_button(int32_t id) const {
    switch (id) {
    case kItemId:
    case kLapisId: return slotButtons[static_cast<size_t>(id)].get();
    case kEnchantId: return enchantButton.get();
    case kBackId: return backButton.get();
    case kHeaderId: return header.get();
    default:
        return id >= kFirstOptionId && id < kEnchantId ? optionButtons[static_cast<size_t>(id - 2)].get()
                                                       : nullptr;
    }
}

// A first click focuses a button, and a second click on the same one takes its content back.
// Options have no content, so for them takeBack returns at once. Every path except the back
// button's ends by refreshing the list, because the focus decides which stacks are allowed.
void EnchantingScreen::buttonClicked(Button* button) {
    if (button == nullptr) {
        return;
    }
    const int32_t id = button->id;
    if (button == backButton.get()) {
        player.closeContainer();
        return;
    }
    if (id == selectedButton) {
        takeBack(id);
    } else if (id == kEnchantId) {
        EnchantingMenu* menu = enchantingMenu();
        // The enchant button works on the focused option and never takes the focus itself. With a
        // slot focused the result is negative, and the press ends in the notice.
        const int32_t option = selectedButton - kFirstOptionId;
        if (slotMode && menu != nullptr && option >= 0 && option < 3 && menu->isOptionAvailable(option)) {
            menu->enchant(option);
            menu->_resetOptions();
            // The offers have just been reset, so the focus leaves the used option and returns to
            // the item slot.
            selectedButton = kItemId;
        } else if (Gui* gui = client->getGui()) {
            gui->showPopupNotice("crafting.cannotCreate");
        }
    } else if (id != kHeaderId) {
        selectedButton = id;
    }
    rebuildLists();
    if (pane != nullptr) {
        pane->refreshItems();
    }
}

// Run on each frame while the lapis slot is focused. A negative heldMs means that nothing is held,
// and then only the progress bar is cleared.
void EnchantingScreen::updateHold(int32_t cell, int32_t heldMs) {
    if (pane == nullptr) {
        return;
    }
    pane->progressCell = -1;
    hold.heldMs = heldMs;
    if (heldMs < 0 || cell < 0 || cell >= static_cast<int32_t>(displayItems.size())) {
        return;
    }
    pane->active = true;
    const ItemInstance* source = displayItems[static_cast<size_t>(cell)];
    // A single item needs no hold to choose an amount, so it shows no bar and moves with a plain
    // selection.
    if (!_hasStack(source) || source->count <= 1 || !isAllowed(cell)) {
        return;
    }
    const ContainerHold::Step step = hold.stepOver(heldMs, kLapisHoldSpanMs);
    pane->progressCell = cell;
    pane->progress = step.bar;
    if (step.moveNow) {
        // This rebuilds the lists, so source must not be used after it.
        onItemSelected(*pane, cell);
    }
}

void EnchantingScreen::_moveFocus(int32_t direction) {
    if (direction < 1 || direction > 4) {
        return;
    }
    if (!slotMode) {
        if (pane != nullptr) {
            pane->moveSelection(direction);
        }
        return;
    }
    if (selectedButton < 0 || selectedButton > 7) {
        return;
    }
    // Directions count from 1 in the order up, down, left, right, and the links from 0. Right from
    // the item slot is direction 4, so it reads entry 3 and lands on option 2.
    selectedButton = focusLinks[static_cast<size_t>(selectedButton)].to[static_cast<size_t>(direction - 1)];
}

void EnchantingScreen::handleButtonPress(KubrinClient&, uint16_t buttonId) {
    // For lapis in the list, OK only starts the clock here. The move follows on release, or from
    // updateHold once the hold has run its time, so that the length of the press can set the
    // amount.
    if (!slotMode && buttonId == _buttonId("button.menu_ok") && selectedButton == kLapisId) {
        hold.press(_nowMs());
        return;
    }
    if (buttonId == _buttonId("button.menu_up")) {
        _moveFocus(1);
    } else if (buttonId == _buttonId("button.menu_down")) {
        _moveFocus(2);
    } else if (buttonId == _buttonId("button.menu_left")) {
        _moveFocus(3);
    } else if (buttonId == _buttonId("button.menu_right")) {
        _moveFocus(4);
    }
}

void EnchantingScreen::handleButtonRelease(KubrinClient&, uint16_t buttonId) {
    const uint16_t ok = _buttonId("button.menu_ok");
    const uint16_t cancel = _buttonId("button.menu_cancel");
    if (slotMode) {
        if (buttonId == ok) {
            if (selectedButton >= kFirstOptionId && selectedButton < kEnchantId) {
                // OK on an option stands in for the enchant button. selectedButton stays on the
                // option, which is how buttonClicked knows the one meant.
                buttonClicked(enchantButton.get());
            } else if (!displayItems.empty()) {
                slotMode = false;
                if (pane != nullptr) {
                    pane->active = true;
                }
            }
            hold.release();
        } else if (buttonId == _buttonId("button.menu_clear")) {
            // Passing the focused button makes buttonClicked see a second click, which empties the
            // slot back into the inventory.
            buttonClicked(_button(selectedButton));
        } else if (buttonId == cancel) {
            player.closeContainer();
        }
        return;
    }
    if (buttonId == ok && pane != nullptr) {
        pane->toggleSelected(pane->getSelected());
        // Released after the toggle, so an amount worked out during it still sees the hold.
        hold.release();
    } else if (buttonId == cancel) {
        // Cancel steps back one level at a time: from the list to the buttons, and from there out
        // of the screen.
        slotMode = true;
        if (pane != nullptr) {
            pane->active = false;
        }
    }
}

void EnchantingScreen::directionChanged(int32_t stick, int32_t direction, int32_t) {
    // Only stick 1 moves the focus; the other one is ignored.
    if (stick == 1) {
        _moveFocus(direction);
    }
}

void EnchantingScreen::directionRepeated(int32_t stick, int32_t direction, int32_t ms) {
    directionChanged(stick, direction, ms);
}

// Turns the running flip position into how far one page has turned, from 0 to 1. The page rests at
// 0 while the fraction is below 0.1875 and at 1 from 0.8125 on. For f = 2.25 and offset 0.25 the
// fraction is 0.5, and so is the result.
float EnchantingScreen::pageFlip(float f, float offset) {
    const float shifted = f + offset;
    const float fraction = shifted - std::floor(shifted);
    return std::clamp(fraction * 1.6f - 0.3f, 0.0f, 1.0f);
}

void EnchantingScreen::tickBook() {
    EnchantingMenu* menu = enchantingMenu();
    const ItemInstance current = menu != nullptr ? menu->slots[EnchantingMenu::kItem] : ItemInstance();
    const bool empty = !_hasStack(&current);
    // A changed item rolls a new flip target. While the slot is empty the test holds on every
    // tick, so the target keeps being rolled.
    if (empty || current.item != bookItem.item || current.tile != bookItem.tile ||
        current.aux != bookItem.aux) {
        bookItem = current;
        // A copy: the player's own generator does not advance.
        Random random = player.random;
        do {
            const auto r1 = static_cast<int32_t>(random._genRandInt32() & 3u);
            const auto r2 = static_cast<int32_t>(random._genRandInt32() & 3u);
            // Each roll is 0 to 3, so the step lies between -3 and 3. Rolls add up until the
            // target is more than one page away from the present position, otherwise the flip
            // could be too small to notice.
            bookFlipTarget += static_cast<float>(r1 - r2);
        } while (std::fabs(bookFlipTarget - bookFlip) <= 1.0f);
    }
    // Kept before the update so that _renderBook can blend between the last tick and this one.
    bookFlipOld = bookFlip;
    bookOpenOld = bookOpen;
    const bool opens =
        !empty && current.item != nullptr && current.item->getEnchantValue() > 0 && !current.isEnchanted();
    // The book opens for an item the table can enchant and closes otherwise, taking five ticks
    // from one end to the other.
    bookOpen = std::clamp(bookOpen + (opens ? 0.2f : -0.2f), 0.0f, 1.0f);
    const float d = std::clamp((bookFlipTarget - bookFlip) * 0.4f, -0.2f, 0.2f);
    // The speed closes nine tenths of its distance to the capped step on each tick. From rest and
    // 3 pages away, the step is capped at 0.2, so the speed becomes 0.18 and then 0.198.
    bookFlipSpeed += (d - bookFlipSpeed) * 0.9f;
    bookFlip += bookFlipSpeed;
}

void EnchantingScreen::tick() {
    TileSource* region = player.region;
    // If the block at the table's position is no longer a table, the container closes and the rest
    // of the tick is skipped.
    if (region != nullptr && region->getTile(position) != kTableTileId) {
        player.closeContainer();
        return;
    }
    dirty = false;
    if (pane != nullptr) {
        // Counts down to -1 and stays there.
        if (pane->flashCountdown >= 0) {
            --pane->flashCountdown;
        }
        pane->verticalBar.tickFade();
        pane->horizontalBar.tickFade();
        rebuildLists();
    }
    tickBook();
    BaseContainerScreen::tick();
}

// Drawing

void EnchantingScreen::_renderOptions() {
    EnchantingMenu* menu = enchantingMenu();
    Font* runes = client->getAlternativeFont();
    if (menu == nullptr || font == nullptr) {
        return;
    }
    TextureManager* textures = client->getTextures();
    const Touch::TButton& first = *optionButtons[0];
    const int32_t w = first.width;
    const int32_t h0 = first.height;
    for (int32_t i = 0; i < 3; ++i) {
        const Touch::TButton& option = *optionButtons[static_cast<size_t>(i)];
        const int32_t cost = menu->options[static_cast<size_t>(i)].cost;
        const bool affordable = isAffordable(i);
        const auto x = static_cast<float>(option.x);
        const auto y = static_cast<float>(option.y);
        // The shader colour is shared by all drawing, so it is set back to white before each
        // textured part; otherwise a tint left by earlier drawing would carry over.
        zge::currentShaderColor = {1.0f, 1.0f, 1.0f, 1.0f};
        if ((cost < 1 || !affordable) && coverLayer != nullptr) {
            coverLayer->draw(x, y);
        }
        // A cost of zero or less means there is no offer: the option gets its cover but no runes,
        // cost or icon.
        if (cost <= 0) {
            continue;
        }
        if (runes != nullptr) {
            const float ty = y + static_cast<float>(h0 / 2 - static_cast<int32_t>(0.9f * Font::kLineHeight));
            runes->drawWordWrap(menu->names[static_cast<size_t>(i)], x + 0.2f * static_cast<float>(w), ty,
                                0.7f * static_cast<float>(w), affordable ? kRuneColor : kDimRuneColor, false,
                                false);
        }
        const std::string text = std::to_string(cost);
        // Sets the cost in the lower right corner, ending 2 units from the edge however many
        // digits it has.
        const float cx = x + static_cast<float>(option.width - 2 - font->width(text));
        const float cy = y + static_cast<float>(option.height - Font::kLineHeight);
        if (affordable) {
            font->drawShadow(text, cx, cy, kLevelColor);
        } else {
            font->draw(text, cx, cy, kNoLevelColor);
        }
        if (textures != nullptr) {
            zge::currentShaderColor = {1.0f, 1.0f, 1.0f, 1.0f};
            textures->bindTexture("gui/enchanting_table.png", 0);
            // The option picks the icon's column and affordability its row: the third option reads
            // from x 64, at y 0 when affordable and 32 when not.
            blit(option.x + 5, option.y + option.height / 2 - 7, 32 * i, affordable ? 0 : 32, 16, 16, 32, 32);
        }
    }
}

void EnchantingScreen::_renderEnchantButton() {
    EnchantingMenu* menu = enchantingMenu();
    ItemRenderer* items = ItemRenderer::getInstance();
    TextureManager* textures = client->getTextures();
    if (menu == nullptr || textures == nullptr) {
        return;
    }
    const Touch::TButton& button = *enchantButton;
    const int32_t option = selectedButton - kFirstOptionId;
    // The same test as in buttonClicked, so the button looks ready exactly when a press would
    // enchant.
    const bool ok = slotMode && option >= 0 && option < 3 && menu->isOptionAvailable(option);
    const ItemInstance& stack = menu->slots[EnchantingMenu::kItem];
    const auto y = static_cast<float>(button.y + button.height / 2 - 9);
    if (_hasStack(&stack) && items != nullptr) {
        items->renderGuiItemInAtlas(*textures, &stack, 0, static_cast<float>(button.x + 6), y,
                                    ok ? 1.0f : 0.5f, 1.0f, false);
        // The second picture of the item, on the right, appears only when the enchantment can go
        // ahead.
        if (ok) {
            items->renderGuiItemInAtlas(
                *textures, &stack, 0, static_cast<float>(button.x + button.width - 22), y, 1.0f, 1.0f, true);
        }
    }
    zge::currentShaderColor = {1.0f, 1.0f, 1.0f, 1.0f};
    textures->bindTexture(kSheet, 0);
    const float s = invGuiScale;
    const int32_t ax = button.x + button.width / 2 - static_cast<int32_t>(22.0f * s) / 2 - 8;
    const int32_t ay = button.y + button.height / 2 - static_cast<int32_t>(15.0f * s) / 2 - 6;
    blit(ax, ay, 73, ok ? 36 : 20, 22, 15);
}

void EnchantingScreen::_renderBook(float partialTicks) {
    TextureManager* textures = client->getTextures();
    if (book == nullptr || textures == nullptr) {
        return;
    }
    const BlankButton& item = *slotButtons[kItemId];
    const BlankButton& lapis = *slotButtons[kLapisId];
    const float o = bookOpenOld + (bookOpen - bookOpenOld) * partialTicks;
    const float k = 1.0f - o;
    const float f = bookFlipOld + (bookFlip - bookFlipOld) * partialTicks;
    const float page1 = pageFlip(f, 0.25f);
    // The two pages are half a turn apart, so one follows the other instead of moving with it.
    const float page2 = pageFlip(f, 0.75f);
    // The shadow is drawn first and further back, then the book over it, moved slightly up and
    // left. Each pass pushes its own matrix, which is popped at the end of the pass, so the second
    // does not build on the first.
    for (int32_t pass = 0; pass < 2; ++pass) {
        const bool shadow = pass == 0;
        zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
        world->translate(Vec3(static_cast<float>(item.x), static_cast<float>(lapis.y + lapis.height),
                              shadow ? -400.0f : -200.0f));
        world->translate(
            Vec3(0.5f * static_cast<float>(item.width), 0.66f * static_cast<float>(item.height), 0.0f));
        if (!shadow) {
            world->translate(
                Vec3(-0.05f * static_cast<float>(item.width), -0.1f * static_cast<float>(item.height), 0.0f));
        }
        world->scale(Vec3(-30.0f, 30.0f, 30.0f));
        world->rotate(20.0f, Vec3(1.0f, 0.0f, 0.0f));
        // k is 1 for a closed book and 0 for an open one. Closing shifts the book and turns it
        // from -90 to -180 degrees, so it swings round as it opens.
        world->translate(Vec3(0.2f * k, 0.1f * k, 0.25f * k));
        world->rotate(-90.0f * k - 90.0f, Vec3(0.0f, 1.0f, 0.0f));
        textures->bindTexture(
            shadow ? "entity/enchanting_table_book_shadow.png" : "entity/enchanting_table_book.png", 0);
        zge::currentShaderColor = {1.0f, 1.0f, 1.0f, 1.0f};
        book->render(partialTicks, page1, page2, o, 0.0f, 0.0625f);
    }
}

void EnchantingScreen::render(int32_t pointerX, int32_t pointerY, float partialTicks) {
    if (client == nullptr || backgroundLayer == nullptr || enchantButton == nullptr) {
        return;
    }
    EnchantingMenu* menu = enchantingMenu();
    zge::currentShaderColor = {1.0f, 1.0f, 1.0f, 1.0f};
    backgroundLayer->draw(0.0f, 0.0f);
    Screen::render(pointerX, pointerY, partialTicks);
    // The inventory can have changed since the last tick, and both the hold and the pane below
    // read the lists.
    rebuildLists();
    if (selectedButton == kLapisId && pane != nullptr) {
        if (client->getInputMode() == InputMode::GamePad) {
            // With the focus on the buttons there is no hold in the list, and the -1 makes
            // updateHold clear the bar.
            updateHold(pane->getSelected(), slotMode ? -1 : hold.pressHeldMs(_nowMs()));
        } else {
            int32_t cell = -1;
            int32_t ms = -1;
            // With touch or mouse the pane itself knows which cell is held and for how long.
            // Without a hold the bar has to be cleared here, since updateHold is not called.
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
        // Drawn after the items, so the frame lies over those at the pane's edge. It starts one
        // unit outside the pane, and setupPositions made it 2 units larger to match.
        paneFrameLayer->draw(static_cast<float>(paneArea.x - 1), static_cast<float>(paneArea.y - 1));
    }
    for (auto& slot : slotButtons) {
        zge::currentShaderColor = {1.0f, 1.0f, 1.0f, 1.0f};
        slotLayer->draw(static_cast<float>(slot->x), static_cast<float>(slot->y));
    }
    if (menu != nullptr && font != nullptr) {
        const Touch::TButton& first = *optionButtons[0];
        const auto cx = static_cast<float>(first.x + first.width / 2);
        const auto y = static_cast<float>(enchantButton->y + enchantButton->height + 4);
        const ItemInstance& item = menu->slots[EnchantingMenu::kItem];
        const int32_t option = selectedButton - kFirstOptionId;
        std::string line;
        Color color = Color::WHITE;
        // An item already enchanted lists all its enchantments in green. Otherwise a focused offer
        // gives away only its first enchantment and leaves the others open with the dots.
        if (_hasStack(&item) && item.isEnchanted()) {
            for (const std::string& name : item.getEnchantsFromUserData().getEnchantNames()) {
                line += name + " ";
            }
            color = Color(0.0f, 1.0f, 0.0f, 1.0f);
        } else if (slotMode && option >= 0 && option < 3 &&
                   menu->options[static_cast<size_t>(option)].cost > 0) {
            const std::vector<std::string> names =
                menu->options[static_cast<size_t>(option)].enchantments.getEnchantNames();
            line = (names.empty() ? std::string() : names.front()) + "  . . . ?";
        }
        if (!line.empty()) {
            font->drawWordWrap(line, cx, y, static_cast<float>(first.width), color, true, true);
        }
    }
    _renderOptions();
    // The focus is marked here only while it is on the buttons.
    if (slotMode) {
        if (selectedButton == kItemId || selectedButton == kLapisId) {
            const BlankButton& slot = *slotButtons[static_cast<size_t>(selectedButton)];
            zge::currentShaderColor = {1.0f, 1.0f, 1.0f, 1.0f};
            highlightLayer->draw(static_cast<float>(slot.x), static_cast<float>(slot.y) - 0.5f);
        } else if (selectedButton >= kFirstOptionId && selectedButton < kEnchantId) {
            const Touch::TButton& option =
                *optionButtons[static_cast<size_t>(selectedButton - kFirstOptionId)];
            drawRectangle(option.x - 1, option.y - 1, option.x + option.width + 1, option.y + option.height,
                          Color::WHITE, 1);
        }
    }
    ItemRenderer* items = ItemRenderer::getInstance();
    TextureManager* textures = client->getTextures();
    Gui* gui = client->getGui();
    for (int32_t i = 0; i < 2 && menu != nullptr; ++i) {
        const BlankButton& slot = *slotButtons[static_cast<size_t>(i)];
        const ItemInstance& stack = menu->slots[static_cast<size_t>(i)];
        if (!_hasStack(&stack) || items == nullptr || textures == nullptr) {
            continue;
        }
        const auto x = static_cast<float>(slot.x);
        const auto y = static_cast<float>(slot.y);
        items->renderGuiItemInAtlas(*textures, &stack, 0, x + 7.0f, y + 7.0f, 1.0f, 1.0f, false);
        if (gui != nullptr) {
            gui->renderSlotText(&stack, x + 3.0f, y + 3.0f, false);
        }
        if (stack.isDamaged()) {
            items->renderDurabilityBar(&stack, x + 6.0f, y + 13.0f);
        }
    }
    _renderEnchantButton();
    _renderBook(partialTicks);
    Font* runes = client->getAlternativeFont();
    if (font != nullptr) {
        const BlankButton& item = *slotButtons[kItemId];
        const BlankButton& lapis = *slotButtons[kLapisId];
        const int32_t level = player.getLevel();
        const Color color = level >= 1 ? kLevelColor : kNoLevelColor;
        const float cx = static_cast<float>(item.x + item.width / 2);
        // Half a slot's height below the lapis slot, with the number one and a half lines under
        // the word.
        const float y = static_cast<float>(lapis.y) + 1.5f * static_cast<float>(lapis.height) + 0.5f;
        if (runes != nullptr) {
            runes->drawWordWrap("Level", cx, y, static_cast<float>(item.width), color, true, true);
        }
        font->drawWordWrap(std::to_string(level), cx, y + 1.5f * Font::kLineHeight,
                           static_cast<float>(item.width), color, true, true);
    }
    if (client->getInputMode() != InputMode::Touch && controllerButtonRenderer != nullptr &&
        font != nullptr) {
        // OK does two things on a game pad, enchanting on an option and opening the list
        // elsewhere, so its hint changes with the focus.
        const bool onOption = slotMode && selectedButton >= kFirstOptionId && selectedButton < kEnchantId;
        const std::string first = I18n::get(onOption ? "gui.done" : "container.creative");
        const auto y = static_cast<int32_t>(0.915f * static_cast<float>(height));
        const auto x0 = static_cast<int32_t>(0.03f * static_cast<float>(width));
        controllerButtonRenderer->renderButtonHint(x0, y, 0, first);
        controllerButtonRenderer->renderButtonHint(x0 + font->width(first) + 24, y, 1, I18n::get("gui.back"));
        const std::string third = "Remove Fuel";
        controllerButtonRenderer->renderButtonHint(
            static_cast<int32_t>(0.95f * static_cast<float>(width)) - font->width(third), y, 2, third);
    }
    if (gui != nullptr && font != nullptr) {
        // Comes last so that notices, such as the one buttonClicked raises for a failed
        // enchantment, lie over everything else.
        gui->renderPopup(width, *font, height - 19);
    }
}
