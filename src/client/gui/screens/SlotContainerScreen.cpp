/*
 * Moves item stacks between the player's inventory and a tile's slots, and keeps the pane in step.
 * rebuildLists fills displaySlots, which maps each pane cell to an inventory slot, and stackAt,
 * getItems and onItemSelected read the inventory through it. A selected or held cell ends in
 * moveInto; takeSlot goes the other way. Both mark the tile as changed. Derived screens decide
 * through _listed what the pane shows and hear through _taken what came back.
 */
#include "client/gui/screens/SlotContainerScreen.h"

#include "Renderer/GlobalConstantBuffers.h"
#include "client/KubrinClient.h"
#include "client/gui/Gui.h"
#include "client/gui/NinePatch.h"
#include "client/gui/components/Button.h"
#include "client/gui/components/ImageButton.h"
#include "client/gui/components/TButton.h"
#include "client/renderer/entity/ItemRenderer.h"
#include "client/renderer/texture/TextureManager.h"
#include "world/entity/player/Inventory.h"
#include "world/entity/player/Player.h"
#include "world/item/container/Container.h"
#include "world/level/tile/entity/TileEntity.h"

#include <algorithm>

namespace {

constexpr const char* kSheet = "gui/spritesheet.png";

bool _empty(const ItemInstance* stack) {
    return BaseContainerScreen::isEmptyStack(stack);
}

} // namespace

// The slot buttons take their index as id, so _renderSlot can compare an id with selectedSlot.
// With up to four slots these ids, 0 to 3, stay clear of kBackId and kHeaderId.
SlotContainerScreen::SlotContainerScreen(std::unique_ptr<BaseContainerMenu> menu, Player& player,
                                         Container& container, TileEntity& tile, int32_t slots,
                                         const char* headerText)
    : BaseContainerScreen(std::move(menu)), player(player), container(container), tile(tile), slots(slots) {
    header = std::make_unique<Touch::THeader>(kHeaderId, headerText);
    backButton = std::make_unique<ImageButton>(kBackId, "");
    for (int32_t i = 0; i < slots; ++i) {
        slotButtons.push_back(std::make_unique<BlankButton>(i));
        slotButtons.back()->width = kSlotSize;
        slotButtons.back()->height = kSlotSize;
    }
}

SlotContainerScreen::~SlotContainerScreen() = default;

void SlotContainerScreen::init() {
    BaseContainerScreen::init();
    // The widgets come from the constructor and are reused, so a repeated init has to empty the
    // list or they would be in it twice.
    buttons.clear();
    buttons.push_back(header.get());
    for (const auto& slot : slotButtons) {
        buttons.push_back(slot.get());
    }
    if (client != nullptr && client->getInputMode() != InputMode::GamePad) {
        ImageDef image;
        image.textureName = kSheet;
        image.width = 18.0f;
        image.height = 18.0f;
        image.source = {60, 0, 18, 18};
        image.hasSource = true;
        backButton->setImageDef(image, true);
        buttons.push_back(backButton.get());
    }
    // Without textures the four layers stay null, which is why the drawing code tests each one
    // before use.
    if (client != nullptr && client->getTextures() != nullptr) {
        const NinePatchFactory factory(*client->getTextures(), kSheet);
        background = factory.createLayer({0, 0, 16, 16}, 4, 4, 16.0f, 16.0f);
        slotFrame = factory.createLayer({0, 32, 8, 8}, 3, 3, 32.0f, 32.0f);
        highlight = factory.createLayer({10, 42, 16, 16}, 5, 5, 36.0f, 36.0f);
        paneFrame = factory.createLayer({28, 42, 4, 4}, 1, 1, 4.0f, 4.0f);
        paneFrame->skipMask = 1 << 4;
    }
    rebuildLists();
}

// Takes the cell count from displaySlots, so the list has to be up to date before the call.
// Without a client only the area is stored and the pane stays as it was.
void SlotContainerScreen::_makePane(const IntRect& area) {
    paneArea = area;
    if (client == nullptr) {
        return;
    }
    auto made = std::make_unique<Touch::InventoryPane>(*this, *client, area, 0, 0.0f,
                                                       static_cast<int32_t>(displaySlots.size()), kCell, 0,
                                                       true, true, false);
    made->innerMarginX = 0;
    made->innerMarginY = 0;
    made->active = !displaySlots.empty();
    // The old pane is still alive here; its scroll fraction must be read before the assignment
    // below destroys it.
    if (pane != nullptr) {
        made->setScrollFraction(pane->getScrollFraction());
    }
    // Rounds up, so a partly fitting column counts: with cells of 26, a width of 104 gives 4
    // columns and 105 gives 5.
    const int32_t columns = (area.width + kCell - 1) / kCell;
    made->_updateScrollBarSize(static_cast<int32_t>(displaySlots.size()), static_cast<float>(kCell), columns,
                               static_cast<float>(area.height));
    pane = std::move(made);
}

// Cell numbers taken before this call may point to other stacks afterwards, because displaySlots
// is built anew. Any hidden cell is shown again.
void SlotContainerScreen::rebuildLists() {
    displaySlots.clear();
    hiddenCell = -1;
    Inventory& inventory = player.inventory;
    // The first kLinkCount inventory slots are left out; the listing starts behind them.
    for (int32_t i = Inventory::kLinkCount; i < inventory.getContainerSize(); ++i) {
        const ItemInstance* stack = inventory.getItem(i);
        if (!_empty(stack) && _listed(*stack)) {
            displaySlots.push_back(i);
        }
    }
    // An empty pane has nothing to focus, so the focus falls back to the slots. A list that fills
    // again does not switch back by itself; _enterPaneMode does that.
    if (displaySlots.empty()) {
        slotMode = true;
    }
    if (pane != nullptr) {
        pane->setNumItems(static_cast<int32_t>(displaySlots.size()));
        pane->active = !displaySlots.empty();
        pane->dirty = true;
    }
}

const ItemInstance* SlotContainerScreen::stackAt(int32_t cell) const {
    if (cell < 0 || cell >= static_cast<int32_t>(displaySlots.size()) || cell == hiddenCell) {
        return nullptr;
    }
    const ItemInstance* stack = player.inventory.getItem(displaySlots[static_cast<size_t>(cell)]);
    return _empty(stack) ? nullptr : stack;
}

void SlotContainerScreen::getItems(std::vector<const ItemInstance*>& out, Touch::InventoryPane&) {
    out.clear();
    for (int32_t cell = 0; cell < static_cast<int32_t>(displaySlots.size()); ++cell) {
        // A hidden or empty cell adds a null instead of being skipped, so the position in the
        // output stays equal to the cell number.
        out.push_back(stackAt(cell));
    }
}

void SlotContainerScreen::onContainerChanged() {
    rebuildLists();
    if (pane != nullptr) {
        pane->refreshItems();
    }
}

// An empty slot takes any stack here. An occupied one needs a stackable item and room for at least
// one more.
bool SlotContainerScreen::_fitsSelected(const ItemInstance& stack) {
    const ItemInstance* held = container.getItem(selectedSlot);
    if (_empty(held)) {
        return true;
    }
    return ItemInstance::isStackableWith(held, &stack) && held->count < held->getMaxStackSize();
}

bool SlotContainerScreen::onItemSelected(Touch::InventoryPane&, int32_t index) {
    if (stackAt(index) == nullptr) {
        return false;
    }
    const bool changed = moveInto(selectedSlot, displaySlots[static_cast<size_t>(index)]);
    if (changed || dirty) {
        dirty = true;
        // moveInto has rebuilt the list and reset hiddenCell, so the cell can only be hidden now,
        // and only if it still exists. Emptying cell 2 of three leaves two cells, and nothing is
        // hidden.
        if (index < static_cast<int32_t>(displaySlots.size())) {
            hiddenCell = index;
        }
    }
    return true;
}

// Moves nothing if the source is empty, if the slot holds a different item or a full stack, or if
// the amount comes out below 1.
bool SlotContainerScreen::moveInto(int32_t slot, int32_t inventorySlot) {
    Inventory& inventory = player.inventory;
    ItemInstance* source = inventory.getItem(inventorySlot);
    if (_empty(source)) {
        return false;
    }
    const int32_t emptyBefore = inventory.getEmptySlotsCount();
    ItemInstance* target = container.getItem(slot);
    const int32_t maximum = source->getMaxStackSize();
    int32_t limit = maximum;
    const bool merge = !_empty(target) && target->item == source->item && target->aux == source->aux;
    if (merge) {
        if (target->count >= target->getMaxStackSize()) {
            return false;
        }
        // Only the free room may be filled: a target of 60 with a maximum of 64 takes 4, even if
        // the hold asks for 32.
        limit = target->getMaxStackSize() - target->count;
    } else if (!_empty(target)) {
        return false;
    }
    // Checked before anything is removed: the chosen stack alone can give
    // the amount.
    const int32_t amount = std::min(hold.amountFor(source->count), limit);
    if (amount < 1 || amount > source->count) {
        return false;
    }
    // Copied before the removal, so what goes into the slot does not depend on what removeMatching
    // leaves of the source.
    ItemInstance taken(*source);
    taken.count = static_cast<uint8_t>(amount);
    inventory.removeMatching(taken, false);
    if (merge) {
        // Merging writes the count straight into the container's stack, so a client copy has to
        // send the new stack itself. An empty slot is filled through setMenuSlot instead.
        target->count = static_cast<uint8_t>(target->count + amount);
        if (isClientCopy()) {
            sendSetSlot(slot, *target);
        }
    } else {
        setMenuSlot(slot, taken);
    }
    rebuildLists();
    tile.changed = true;
    // False does not mean that nothing moved: taking 5 of 10 leaves the number of empty slots
    // alone, while taking all 10 from one stack raises it.
    return inventory.getEmptySlotsCount() != emptyBefore;
}

void SlotContainerScreen::takeSlot(int32_t slot) {
    const ItemInstance* held = container.getItem(slot);
    if (_empty(held)) {
        return;
    }
    // The copy has to exist before the slot is cleared, because held points to the container's own
    // stack.
    ItemInstance copy(*held);
    const int32_t count = copy.count;
    container.setItem(slot, nullptr);
    if (isClientCopy()) {
        sendSetSlot(slot, ItemInstance());
    }
    Inventory& inventory = player.inventory;
    const int32_t emptyBefore = inventory.getEmptySlotsCount();
    ItemInstance adding(copy);
    const bool added = inventory.add(adding);
    // A creative inventory takes everything and keeps the count; what is
    // left otherwise is dropped (a partial add keeps no remainder either).
    const int32_t left = added && inventory.isCreative() ? 0 : adding.count;
    if (left > 0) {
        player.drop(&adding);
    }
    // If 10 were taken and 3 are left in adding, those 3 are dropped and 7 are reported. When add
    // fails, whatever adding still holds is dropped and _taken is not called.
    const int32_t into = added ? count - left : 0;
    if (added) {
        _taken(slot, copy, into);
    }
    if (inventory.getEmptySlotsCount() != emptyBefore || added) {
        dirty = true;
    }
    tile.changed = true;
}

// Records the time before any check, so hold has it even if this cell cannot be moved. Stacks of
// one item get no progress bar and are left to a plain selection.
void SlotContainerScreen::holdCell(int32_t cell, int32_t heldMs) {
    hold.heldMs = heldMs;
    const ItemInstance* stack = stackAt(cell);
    if (stack == nullptr || stack->count <= 1 || !isAllowed(cell) || !_fitsSelected(*stack)) {
        return;
    }
    const ContainerHold::Step step = hold.step(heldMs, stack->count);
    if (pane != nullptr) {
        pane->progressCell = cell;
        pane->progress = step.bar;
    }
    if (step.moveNow && pane != nullptr) {
        onItemSelected(*pane, cell);
    }
}

void SlotContainerScreen::updateHold() {
    if (pane == nullptr || client == nullptr) {
        return;
    }
    // Cleared each frame; only holdCell sets it again, so the bar disappears as soon as no cell is
    // being held.
    pane->progressCell = -1;
    if (client->getInputMode() == InputMode::GamePad) {
        // In slot mode a held button belongs to the slots, so it must not move anything out of the
        // pane.
        if (slotMode || !hold.isPressed()) {
            hold.heldMs = -1;
            return;
        }
        holdCell(pane->getSelected(), hold.pressHeldMs(_nowMs()));
        return;
    }
    int32_t cell = -1;
    int32_t ms = -1;
    if (pane->queryHoldTime(cell, ms) && cell >= 0) {
        holdCell(cell, ms);
    }
}

bool SlotContainerScreen::handleScroll(float delta) {
    return pane != nullptr && pane->handleScrollbarDrag(delta, false);
}

void SlotContainerScreen::_tickPane() {
    if (pane != nullptr) {
        // Counts down to -1 and rests there: a value of 2 lasts three ticks.
        if (pane->flashCountdown >= 0) {
            --pane->flashCountdown;
        }
        pane->verticalBar.tickFade();
    }
}

void SlotContainerScreen::_enterPaneMode() {
    if (pane != nullptr && pane->getItemCount() > 0) {
        slotMode = false;
        pane->active = true;
        // Ends a press begun in slot mode, which updateHold would otherwise count as a hold on the
        // selected cell.
        hold.release();
    }
}

void SlotContainerScreen::_leavePaneMode() {
    slotMode = true;
    if (pane != nullptr) {
        pane->active = false;
    }
}

bool SlotContainerScreen::_paneRelease(uint16_t buttonId) {
    if (buttonId == _buttonId("button.menu_ok")) {
        if (pane != nullptr) {
            // The selection is toggled before the press is released, so hold still has its state
            // while the pane reacts.
            pane->toggleSelected(pane->getSelected());
        }
        hold.release();
        return true;
    }
    if (buttonId == _buttonId("button.menu_cancel")) {
        _leavePaneMode();
        return true;
    }
    return false;
}

void SlotContainerScreen::_renderSlot(const BlankButton& slot, bool) {
    const auto x = static_cast<float>(slot.x);
    const auto y = static_cast<float>(slot.y);
    if (slotFrame != nullptr) {
        slotFrame->draw(x, y);
    }
    if (slotMode && slot.id == selectedSlot && highlight != nullptr) {
        // The highlight is 36 wide and the slot 32, so moving it by 2 up and left centres it.
        highlight->draw(x - 2.0f, y - 2.0f);
    }
}

// Runs updateHold before the items are drawn, so progress and moved stacks show in the same frame.
// _makePane builds a pane only with a client, so the client is not tested again.
void SlotContainerScreen::_renderCommon(int32_t pointerX, int32_t pointerY, float partialTicks) {
    if (background != nullptr) {
        background->draw(0.0f, 0.0f);
    }
    Screen::render(pointerX, pointerY, partialTicks);
    updateHold();
    if (pane != nullptr) {
        zge::currentShaderColor = {1.0f, 1.0f, 1.0f, 1.0f};
        pane->renderItems(0.0f, *client);
        if (paneFrame != nullptr) {
            // The frame sits one unit outside the pane on every side: an area at x 10 with width
            // 100 gets a frame at 9 with width 102.
            paneFrame->setSize(static_cast<float>(paneArea.width + 2),
                               static_cast<float>(paneArea.height + 2));
            paneFrame->draw(static_cast<float>(paneArea.x - 1), static_cast<float>(paneArea.y - 1));
        }
    }
}
