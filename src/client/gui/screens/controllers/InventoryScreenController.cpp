/*
 * Turns button, hover and hold-timer events into moves of stacks between the inventory, hot bar,
 * crafting grid, armour and cursor, and answers the view's bindings from the same state. A press
 * notes the cell and its release normally runs the action through _runAction; hovering in between
 * spreads the carried stack, and holding counts up an amount to take. The model holds the slots
 * and the grid, while the cursor stack and the press state live here. The release clears the press
 * state, so it must come last in a gesture.
 */
#include "client/gui/screens/controllers/InventoryScreenController.h"

#include "Core/Debug/Log.h"
#include "client/KubrinClient.h"
#include "client/gui/Gui.h"
#include "client/gui/controls/PropertyBag.h"
#include "client/gui/controls/UIEvent.h"
#include "world/entity/player/Player.h"

#include <cmath>
#include <utility>

namespace {

using Model = KubrinScreenModel;

// Ties a button name from the view to the container its press is noted against. That location
// becomes pressedLocation, which picks the cell counted for a hold and the container a drag starts
// in.
struct ButtonEntry {
    const char* name;
    int32_t location;
};

// In the order of InventoryScreenController::Action.
constexpr ButtonEntry kButtons[] = {
    {"button.cursor_drop_all", Model::MainInventory},
    {"button.cursor_drop_one", Model::MainInventory},
    {"button.inventory_take_all_place_all", Model::MainInventory},
    {"button.inventory_take_half_place_one", Model::MainInventory},
    {"button.inventory_auto_place", Model::MainInventory},
    {"button.inventory_drop_all", Model::MainInventory},
    {"button.inventory_drop_one", Model::MainInventory},
    {"button.inventory_deselect_item", Model::MainInventory},
    {"button.inventory_coalesce_stack", Model::MainInventory},
    {"button.hotbar_take_all_place_all", Model::Hotbar},
    {"button.hotbar_take_half_place_one", Model::Hotbar},
    {"button.hotbar_auto_place", Model::Hotbar},
    {"button.hotbar_drop_all", Model::MainInventory},
    {"button.hotbar_drop_one", Model::MainInventory},
    {"button.hotbar_coalesce_stack", Model::MainInventory},
    {"button.crafting_in_take_all_place_all", Model::CraftingGrid},
    {"button.crafting_in_take_half_place_one", Model::CraftingGrid},
    {"button.crafting_in_auto_place", Model::CraftingGrid},
    {"button.crafting_in_drop_all", Model::MainInventory},
    {"button.crafting_in_drop_one", Model::MainInventory},
    {"button.crafting_in_coalesce_stack", Model::MainInventory},
    {"button.crafting_out_take_one", Model::CraftingGrid},
    {"button.crafting_out_auto_place_max", Model::CraftingGrid},
    {"button.crafting_out_drop_all", Model::MainInventory},
    {"button.crafting_out_drop_one", Model::MainInventory},
    {"button.armor_take_place", Model::Armor},
    {"button.armor_auto_place", Model::Armor},
    {"button.armor_drop_all", Model::Armor},
    {"button.armor_drop_one", Model::Armor},
    {"button.armor_coalesce_stack", Model::Armor},
};
// This checks the number of entries, not their order. An entry's index is its action number, so
// two swapped rows would still compile and run each other's action.
static_assert(std::size(kButtons) == InventoryScreenController::kActionCount);

// (id x 65536) | aux; -1 without a stack.
int32_t _itemCode(const ItemInstance* stack) {
    if (stack == nullptr || stack->isNull() || stack->count == 0) {
        return -1;
    }
    // The shift is done unsigned and aux is cut to 16 bits, so a negative aux cannot spill into
    // the id. Id 5 with aux 2 gives 327682.
    return static_cast<int32_t>((static_cast<uint32_t>(stack->getId()) << 16) |
                                static_cast<uint16_t>(stack->aux));
}

std::string _countText(int32_t count) {
    // A single item gets an empty text, so the view shows a number from 2 upwards.
    if (count <= 1) {
        return {};
    }
    char buffer[16];
    const size_t length = Gui::itemCountToText(buffer, count);
    return std::string(buffer, length);
}

std::string _hoverText(const ItemInstance* stack) {
    return stack != nullptr && !stack->isNull() ? stack->getFormattedHoverText() : std::string();
}

// Returns whether the name was a durability binding, which lets bind try it before falling back to
// the base class. Without a stack it writes false or 0.
bool _bindDurability(const std::string& bindingName, const std::string& propertyName, PropertyBag& bag,
                     const ItemInstance* stack) {
    const bool has = stack != nullptr && !stack->isNull();
    const int32_t maxDamage = has ? stack->getMaxDamage() : 0;
    if (bindingName == "#item_durability_visible") {
        bag.setBool(propertyName, has && maxDamage > 0 && stack->isDamaged());
    } else if (bindingName == "#item_durability_total_amount") {
        bag.setFloat(propertyName, static_cast<float>(maxDamage));
    } else if (bindingName == "#item_durability_current_amount") {
        // aux is the damage taken, so what is left is the difference: a maximum of 250 with aux 50
        // gives 200.
        bag.setFloat(propertyName, has ? static_cast<float>(maxDamage - stack->aux) : 0.0f);
    } else {
        return false;
    }
    return true;
}

// Wraps a code for the view. Just kStartHold clears noTimer, and the period serves both as the
// first delay and as the repeat interval.
ScreenControllerResult _code(int32_t code, float period = 0.0f) {
    ScreenControllerResult result;
    result.code = code;
    result.noTimer = code == ScreenControllerResult::kStartHold ? 0 : 1;
    result.repeatInterval = period;
    result.initialDelay = period;
    return result;
}

// Names the container a hovered cell belongs to. Collections not listed, armour among them, give
// NoContainer, which keeps them out of drags.
int32_t _locationOfCollection(const std::string& name) {
    if (name == "crafting_input_items") {
        return Model::CraftingGrid;
    }
    if (name == "inventory_items") {
        return Model::MainInventory;
    }
    if (name == "hotbar_items") {
        return Model::Hotbar;
    }
    return Model::NoContainer;
}

// An event without properties yields -1, which the handlers read as no cell.
int32_t _collectionIndex(const UIEvent& event) {
    return event.properties != nullptr ? event.properties->getInt("#collection_index") : -1;
}

} // namespace

// The names are resolved to ids once here, so that events can be matched by comparing numbers.
InventoryScreenController::InventoryScreenController(std::shared_ptr<KubrinScreenModel> model)
    : KubrinScreenController(std::move(model)) {
    for (size_t i = 0; i < buttonIds.size(); ++i) {
        buttonIds[i] = _buttonId(kButtons[i].name);
    }
}

InventoryScreenController::~InventoryScreenController() {
    // However the view goes, nothing carried or left in the grid is lost.
    model->returnItems(cursorStack);
}

int32_t InventoryScreenController::_actionOf(uint16_t buttonId) const {
    for (size_t i = 0; i < buttonIds.size(); ++i) {
        // An id of 65535 matches no action, even if a table entry holds that value.
        if (buttonIds[i] == buttonId && buttonId != 65535) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// Turns a cell of a collection into a slot number. The main inventory lies behind the nine hot-bar
// slots, so its cell 0 is slot 9 and its cell 4 is slot 13. An unknown location is logged and the
// index comes back unchanged.
int32_t InventoryScreenController::_indexFromCollectionAndInventoryLocation(int32_t index,
                                                                            int32_t location) const {
    if (location == Model::MainInventory) {
        return index + 9;
    }
    if (location == Model::CraftingGrid || location == Model::Hotbar) {
        return index;
    }
    Log::write("Unknown itemLocation: " + std::to_string(location) +
                   " @ int32_t InventoryScreenController::_indexFromCollectionAndInventoryLocation(int32_t, "
                   "int32_t) const (src/client/gui/screens/controllers/InventoryScreenController:880)",
               "InventoryScreenController");
    return index;
}

void InventoryScreenController::onOpen() {
    model->moveLinkedItemsToHotbar();
    model->resetHotbarLinks();
}

void InventoryScreenController::onExit(ScreenControllerResult&, const UIEvent&) {
    // Drops the carried stack and leaves the cursor empty, so the destructor has no second copy to
    // return.
    _runAction(CursorDropAll, -1);
    for (ItemInstance& cell : model->craftingGrid) {
        model->_dropStack(cell);
        // Emptied for the same reason: the destructor hands the grid's contents back as well.
        cell = ItemInstance();
    }
}

// Carries out one action on a cell, given as its index within the collection. Whether the cursor
// holds something is read once at the start and decides between taking and placing.
void InventoryScreenController::_runAction(int32_t action, int32_t cell) {
    Model& m = *model;
    const bool cursor = _hasCursor();
    // Take all / place all, take half / place one, quick move, drops of one
    // cell kind.
    auto cellActions = [&](int32_t kind, int32_t index, int32_t variant) {
        // variant is the action's distance from the first of its group, so each group of five must
        // stay adjacent and in the same order: take all, take half, quick move, drop all, drop
        // one. InventoryAutoPlace less InventoryTakeAllPlaceAll is 2, the quick move.
        switch (variant) {
        case 0:
            if (!cursor) {
                cursorStack = m.takeItems(index, Model::kTakeAll, kind);
                // The origin is noted so that _coalesce can recognise a second press on the same
                // cell.
                originLocation = kind;
                originCell = cell;
            } else {
                // What placeItems returns becomes the new cursor stack, so a remainder or a
                // swapped stack stays in hand.
                cursorStack = m.placeItems(index, Model::kPlaceAll, cursorStack, kind);
            }
            break;
        case 1:
            cursorStack = cursor ? m.placeItems(index, 0, cursorStack, kind)
                                 : m.takeItems(index, Model::kTakeHalf, kind);
            break;
        case 2:
            // Quick moves and drops work on the cell itself and are ignored while something is
            // carried.
            if (!cursor) {
                m.quickMove(index, kind);
            }
            break;
        case 3:
        case 4:
            if (!cursor) {
                m.dropItems(cell, kind, variant == 4);
            }
            break;
        default: break;
        }
    };
    switch (action) {
    case CursorDropAll:
        if (cursor) {
            m._dropStack(cursorStack);
            cursorStack = ItemInstance();
        }
        break;
    case CursorDropOne:
        if (cursor) {
            // A copy with a count of one is dropped and the carried stack shrinks by the same one,
            // so the total stays equal.
            ItemInstance one(cursorStack);
            one.count = 1;
            m._dropStack(one);
            cursorStack.remove(1);
        }
        break;
    case InventoryTakeAllPlaceAll:
    case InventoryTakeHalfPlaceOne:
    case InventoryAutoPlace:
    case InventoryDropAll:
    case InventoryDropOne:
        cellActions(Model::MainInventory, cell + 9, action - InventoryTakeAllPlaceAll);
        break;
    case HotbarTakeAllPlaceAll:
    case HotbarTakeHalfPlaceOne:
    case HotbarAutoPlace:
    case HotbarDropAll:
    case HotbarDropOne: cellActions(Model::Hotbar, cell, action - HotbarTakeAllPlaceAll); break;
    case CraftingInTakeAllPlaceAll:
    case CraftingInTakeHalfPlaceOne:
    case CraftingInAutoPlace:
    case CraftingInDropAll:
    case CraftingInDropOne: cellActions(Model::CraftingGrid, cell, action - CraftingInTakeAllPlaceAll); break;
    case InventoryCoalesce: _coalesce(Model::MainInventory, cell); break;
    case HotbarCoalesce: _coalesce(Model::Hotbar, cell); break;
    case CraftingInCoalesce: _coalesce(Model::CraftingGrid, cell); break;
    case ArmorCoalesce: _coalesce(Model::Armor, cell); break;
    case CraftingOutTakeOne:
        // The result is worked out again before it is used, so that what is crafted matches the
        // grid as it is now.
        m._updateCraftingResult();
        cursorStack = m.craftToHand(cursorStack);
        break;
    case CraftingOutAutoPlaceMax:
        m._updateCraftingResult();
        m.craftAll();
        break;
    case CraftingOutDropAll:
    case CraftingOutDropOne:
        if (!cursor) {
            m._updateCraftingResult();
            m.dropItems(0, Model::CraftingResult, action == CraftingOutDropOne);
        }
        break;
    case ArmorTakePlace:
        if (!cursor) {
            cursorStack = m.takeArmor(cell);
            originLocation = Model::Armor;
            originCell = cell;
        } else {
            cursorStack = m.placeArmor(cell, cursorStack);
        }
        break;
    case ArmorAutoPlace:
        if (!cursor) {
            m.quickMoveArmor(cell);
        }
        break;
    case ArmorDropAll:
    case ArmorDropOne:
        if (!cursor) {
            m.dropItems(cell, Model::Armor, action == ArmorDropOne);
        }
        break;
    default: break;
    }
    // Actions may have changed the grid or the slots, so the crafting result and the hot-bar links
    // are brought up to date whichever case ran.
    m._updateCraftingResult();
    m.resetHotbarLinks();
}

// A press on the cell the carried stack came from gathers matching items into the hand; otherwise
// it acts as a plain take or place. So a first press on hot-bar cell 3 picks up its stack, and a
// second one there collects more of the same.
void InventoryScreenController::_coalesce(int32_t location, int32_t cell) {
    if (_hasCursor() && originLocation == location && originCell == cell) {
        cursorStack = model->collectMatching(cursorStack);
        return;
    }
    // Goes back into _runAction with a different action, which does not return here, so the
    // nesting ends after one step.
    switch (location) {
    case Model::MainInventory: _runAction(InventoryTakeAllPlaceAll, cell); break;
    case Model::Hotbar: _runAction(HotbarTakeAllPlaceAll, cell); break;
    case Model::CraftingGrid: _runAction(CraftingInTakeAllPlaceAll, cell); break;
    default: _runAction(ArmorTakePlace, cell); break;
    }
}

// Takes the amount counted up during a hold. A pressedCell of -1 means there was no cell or the
// hold was cancelled, and nothing is taken.
void InventoryScreenController::_takeHeldAmount() {
    const int32_t p = pressedCell;
    if (p == -1) {
        return;
    }
    // Armour is taken as a whole through the ordinary action, whatever amount was counted.
    if (pressedButton == ArmorTakePlace) {
        _runAction(ArmorTakePlace, p);
        return;
    }
    if (pressedLocation == Model::MainInventory) {
        cursorStack = model->takeItemCount(p + 9, holdAmount, Model::MainInventory);
    } else if (pressedLocation == Model::CraftingGrid || pressedLocation == Model::Hotbar) {
        cursorStack = model->takeItemCount(p, holdAmount, pressedLocation);
    } else {
        return;
    }
    originLocation = pressedLocation;
    originCell = p;
    // This path does not pass through _runAction, so it has to do the same refreshing itself.
    model->_updateCraftingResult();
    model->resetHotbarLinks();
}

// Adds a cell to the running drag and spreads the carried stack anew over the cells gathered so
// far. Cells already listed, full cells and grid cells outside 0 to 8 are skipped.
void InventoryScreenController::_addToDrag(int32_t cell, int32_t location) {
    const int32_t index = _indexFromCollectionAndInventoryLocation(cell, location);
    // Visited cells are counted against the stack as the drag found it: the
    // carried stack shrinks while it is spread.
    for (const auto& entry : draggedCells) {
        if (entry.index == index && entry.kind == location) {
            return;
        }
    }
    const ItemInstance* stack = nullptr;
    if (location == Model::CraftingGrid) {
        if (index < 0 || index >= 9) {
            return;
        }
        const ItemInstance& gridCell = model->craftingGrid[static_cast<size_t>(index)];
        stack = gridCell.isNull() ? nullptr : &gridCell;
    } else {
        // Serves the main inventory as well as the hot bar, since index is a slot number by now.
        stack = model->getHotbarItem(index);
    }
    const int32_t count = stack != nullptr ? stack->count : 0;
    if (stack != nullptr && stack->getMaxStackSize() > 0 && count >= stack->getMaxStackSize()) {
        return;
    }
    // There must be at least one item for each cell: a stack of 3 is spread over three cells and a
    // fourth is refused.
    if (static_cast<int32_t>(draggedCells.size()) >= cursorCountAtDrag) {
        return;
    }
    // The count noted is the one from before the spreading, as the cell has not been given
    // anything yet.
    draggedCells.push_back({index, count, location});
    // One cell alone is still a click. From the second on, the spread is redone over the whole
    // list with the starting count, not with what is left in the hand: a third cell spreads the
    // full stack over three.
    if (draggedCells.size() >= 2) {
        cursorStack = model->distributeItems(draggedCells, cursorStack, cursorCountAtDrag);
        model->_updateCraftingResult();
    }
}

// Follows a gesture from press to release. Buttons and events it has no use for go to the base
// class.
ScreenControllerResult InventoryScreenController::handleEvent(const UIEvent& event) {
    if (event.type == UIEventType::Button) {
        const int32_t action = _actionOf(event.buttonId);
        if (action < 0) {
            return KubrinScreenController::handleEvent(event);
        }
        const int32_t c = _collectionIndex(event);
        if (event.pressed == 1) {
            pressedLocation = kButtons[action].location;
            pressedButton = action;
            pressedCell = c;
            // heldCount caps what a hold can take. It is 0 without a cell, which later ends the
            // hold timer at its first tick.
            heldCount = c < 0 ? 0
                              : model->getItemCount(pressedLocation == Model::MainInventory ? c + 9 : c,
                                                    pressedLocation);
            holdAmount = 0;
            holdTicked = false;
            pressActive = true;
            // With a stack already in hand, the pressed cell becomes the first of a possible drag.
            // Nothing is placed until a second cell joins it. cursorCell was set by the release
            // that left the stack in the hand.
            if (_hasCursor() && c != -1 && cursorCell != -1 &&
                (pressedLocation == Model::MainInventory || pressedLocation == Model::CraftingGrid ||
                 pressedLocation == Model::Hotbar)) {
                _addToDrag(c, pressedLocation);
            }
            const ScreenControllerResult base = KubrinScreenController::handleEvent(event);
            // A stop from the base class wins, and no hold timer is started.
            if (base.code == ScreenControllerResult::kStop) {
                return base;
            }
            return _code(ScreenControllerResult::kStartHold, kHoldDelay);
        }
        // A drag has placed its items while moving, so its release runs no action. Otherwise a
        // ticked hold with an empty hand takes the counted amount, and the rest is an ordinary
        // click. This must come before the resets below, which wipe the cell and button it reads.
        if (!dragging) {
            if (holdTicked && !_hasCursor()) {
                _takeHeldAmount();
            } else if (pressedButton != -1) {
                _runAction(action, c);
            }
        }
        // Sets up the next gesture: the count in hand now is the amount a following drag shares
        // out.
        if (_hasCursor()) {
            cursorCell = c;
            cursorCountAtDrag = cursorStack.count;
        } else {
            cursorStack = ItemInstance();
            cursorCell = -1;
            cursorCountAtDrag = 0;
        }
        dragging = false;
        pressActive = false;
        draggedCells.clear();
        pressedButton = -1;
        heldCount = 0;
        pressedCell = -1;
        holdAmount = 0;
        holdTicked = false;
        return _code(ScreenControllerResult::kStopHolding);
    }
    if (event.type == UIEventType::Hover && event.hovered != 0) {
        const int32_t c = _collectionIndex(event);
        const int32_t location =
            event.properties != nullptr
                ? _locationOfCollection(event.properties->getString("#collection_name", ""))
                : static_cast<int32_t>(Model::NoContainer);
        // Hovering counts as dragging while the button is down, a stack is carried and the cell
        // lies in a known collection. The flag then keeps the release from acting as a click.
        if (_hasCursor() && c != -1 && cursorCell != -1 && pressActive && location != Model::NoContainer) {
            dragging = true;
            _addToDrag(c, location);
            return _code(ScreenControllerResult::kNothing);
        }
        return KubrinScreenController::handleEvent(event);
    }
    if (event.type == UIEventType::HoldTimer) {
        holdTicked = true;
        // A pointer that moved cancels the hold. With pressedButton and pressedCell at -1, the
        // later release neither takes an amount nor runs an action.
        if (event.moved != 0) {
            pressedButton = -1;
            heldCount = 0;
            pressedCell = -1;
            holdAmount = 0;
            return _code(ScreenControllerResult::kStopHolding);
        }
        if (heldCount >= 1) {
            // The larger the stack, the shorter the period. The step is the period rounded up, so
            // it is at least 1, and min stops it at the stack: with a period of 1 or less and 3
            // items, the amount runs 1, 2, 3 and stays there.
            const float period = kHoldDuration / static_cast<float>(heldCount);
            holdAmount = std::min(heldCount, holdAmount + static_cast<int32_t>(std::ceil(period)));
            ScreenControllerResult result = _code(ScreenControllerResult::kKeepHolding, period);
            return result;
        }
        return _code(ScreenControllerResult::kStopHolding);
    }
    return KubrinScreenController::handleEvent(event);
}

// Answers bindings that belong to no collection, trying crafting outputs first, then the cursor,
// progress bar and button hints, then durability.
void InventoryScreenController::bind(const std::string& bindingName, const std::string& propertyName,
                                     PropertyBag& bag) {
    static const std::pair<const char*, int32_t> kOutputs[] = {
        {"#survival_crafting_output_item", 0},
        {"#work_bench_output_item", 1},
        {"#stone_cutter_output_item", 2},
    };
    for (const auto& [name, kind] : kOutputs) {
        const std::string base = name;
        if (bindingName == base || bindingName == base + "_stack_count" ||
            bindingName == base.substr(0, base.size() - 5) + "_hover_text") {
            // The output a view binds tells the model which kind of crafting applies, so the kind
            // is set and the result refreshed before it is read.
            model->craftingKind = kind;
            model->_updateCraftingResult();
            const ItemInstance& result = model->craftingResult;
            if (bindingName == base) {
                bag.setInt(propertyName, _itemCode(&result));
            } else if (bindingName == base + "_stack_count") {
                bag.setString(propertyName, result.isStackable() ? _countText(result.count) : std::string());
            } else {
                bag.setString(propertyName, _hoverText(&result));
            }
            return;
        }
    }
    const bool carried = _hasCursor();
    if (bindingName == "#crafting_selected_item") {
        bag.setInt(propertyName, _itemCode(carried ? &cursorStack : nullptr));
    } else if (bindingName == "#crafting_selected_item_stack_count") {
        bag.setString(propertyName,
                      carried && cursorStack.isStackable() ? _countText(cursorStack.count) : std::string());
    } else if (bindingName == "#progress_bar_visible") {
        // Shown once a hold has ticked with an empty hand; the bar then runs from holdAmount
        // towards heldCount.
        bag.setBool(propertyName, !carried && holdAmount > 0);
    } else if (bindingName == "#progress_bar_current_amount") {
        bag.setFloat(propertyName, static_cast<float>(holdAmount));
    } else if (bindingName == "#progress_bar_total_amount") {
        bag.setFloat(propertyName, static_cast<float>(heldCount));
    } else if (bindingName == "#button_a_description") {
        bag.setString(propertyName, carried ? "Place" : "Take");
    } else if (bindingName == "#button_b_description") {
        bag.setString(propertyName, "Exit");
    } else if (bindingName == "#button_x_description") {
        bag.setString(propertyName, carried ? "Place One" : "Take Half");
    } else if (bindingName == "#button_y_description") {
        bag.setString(propertyName, "Quick Move");
    } else if (_bindDurability(bindingName, propertyName, bag, carried ? &cursorStack : nullptr)) {
    } else {
        // Reached when _bindDurability has refused the name too; its call in the condition above
        // has otherwise written the value already.
        KubrinScreenController::bind(bindingName, propertyName, bag);
    }
}

// Finds the stack behind a collection cell first, then writes the property asked for. An empty
// cell leads to an item code of -1 and empty texts; an unknown collection writes nothing.
void InventoryScreenController::bindCollection(const std::string& collectionName, int32_t index,
                                               const std::string& bindingName,
                                               const std::string& propertyName, PropertyBag& bag) {
    const ItemInstance* stack = nullptr;
    const bool armor = collectionName == "armor_items";
    if (collectionName == "hotbar_items") {
        stack = model->getHotbarItem(index);
    } else if (collectionName == "inventory_items") {
        // Inventory cell 0 is slot 9, the first after the hot bar, matching the offset the actions
        // use.
        stack = model->getHotbarItem(index + 9);
    } else if (collectionName == "crafting_input_items") {
        if (index < 0 || index >= 9) {
            return;
        }
        const ItemInstance& cell = model->craftingGrid[static_cast<size_t>(index)];
        stack = cell.isNull() ? nullptr : &cell;
    } else if (armor) {
        const Player* player = model->getPlayer();
        stack = player != nullptr ? player->getArmor(index) : nullptr;
    } else {
        return;
    }
    if (bindingName == "#inventory_stack_count") {
        // Armour cells get no count written at all, so their property keeps what it had.
        if (!armor) {
            bag.setString(propertyName, stack != nullptr ? _countText(stack->count) : std::string());
        }
    } else if (bindingName == "#item_id_aux") {
        bag.setInt(propertyName, _itemCode(stack));
    } else if (bindingName == "#hover_text") {
        bag.setString(propertyName, _hoverText(stack));
    } else if (armor && bindingName == "#visible") {
        // True for an empty armour slot, the reverse of what the name may suggest.
        bag.setBool(propertyName, stack == nullptr || stack->isNull());
    } else {
        // The return value is not needed here: a name it does not know leaves the bag unchanged.
        _bindDurability(bindingName, propertyName, bag, stack);
    }
}
