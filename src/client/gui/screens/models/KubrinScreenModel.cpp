/*
 * Carries out what the screens' controllers ask for: opens screens, supplies display texts, and
 * moves stacks between inventory, armour, crafting grid and hand. The held stack travels by value:
 * most moves take it and return what the hand holds afterwards, so dropping the return value loses
 * items. Public calls give inventory indices that start after the link positions; _getSlotItem
 * shifts them to container slots, which _setSlotItem, _clearSlot and _rangeCell expect unshifted.
 * Crafting pays from craftingGrid for whatever craftingResult holds, so _updateCraftingResult has
 * to run after the grid changes and before the next craft.
 */
#include "client/gui/screens/models/KubrinScreenModel.h"

#include "Core/Platform/AppPlatform.h"
#include "Core/Resources/I18n.h"
#include "client/KubrinClient.h"
#include "client/SkinRepository.h"
#include "client/gui/screens/ScreenChooser.h"
#include "util/Util.h"
#include "world/entity/player/Inventory.h"
#include "world/entity/player/Player.h"
#include "world/entity/player/TelemetryEvents.h"
#include "world/item/ArmorItem.h"
#include "world/item/Item.h"
#include "world/item/crafting/CraftingContainer.h"
#include "world/item/crafting/Recipe.h"
#include "world/item/crafting/Recipes.h"
#include "world/level/material/Material.h"
#include "world/level/tile/Tile.h"

#include <algorithm>

namespace {

// At least 1, so that an item reporting a size of zero or less can still be held singly.
int32_t _maxOf(const ItemInstance& stack) {
    return std::max(stack.getMaxStackSize(), 1);
}

// An empty cell is not a match, so callers may use the cell's pointer whenever this is true.
bool _same(const ItemInstance* cell, const ItemInstance& held) {
    return cell != nullptr && !cell->isNull() && ItemInstance::isStackableWith(&held, cell);
}

// The armour slot the stack is worn in; -1 when it is no armour.
int32_t _armorSlotOf(const ItemInstance& stack) {
    if (stack.item == nullptr || !stack.item->isArmor()) {
        return -1;
    }
    // The cast is checked as well, so an item that reports itself as armour without being an
    // ArmorItem also gives -1.
    const auto* armor = dynamic_cast<const ArmorItem*>(stack.item);
    return armor != nullptr ? armor->slot : -1;
}

} // namespace

KubrinScreenModel::KubrinScreenModel(KubrinClient& client) : client(client) {}

KubrinScreenModel::~KubrinScreenModel() = default;

// Without a chooser the client's screen is cleared directly, so closing works either way.
void KubrinScreenModel::closeScreen() {
    if (ScreenChooser* chooser = client.getScreenChooser()) {
        chooser->closeScreen();
    } else {
        client.setScreen(nullptr);
    }
}

void KubrinScreenModel::showOptionsScreen(int32_t mode) {
    if (ScreenChooser* chooser = client.getScreenChooser()) {
        chooser->showOptionsScreen(mode, 0, "");
    }
}

bool KubrinScreenModel::hasFeedbackLink() const {
    const AppPlatform* platform = client.getPlatform();
    return platform != nullptr && !platform->getFeedbackAddress().empty();
}

void KubrinScreenModel::openFeedbackLink() {
    if (AppPlatform* platform = client.getPlatform()) {
        const std::string address = platform->getFeedbackAddress();
        if (!address.empty()) {
            platform->openUri(Util::toWide(address));
        }
    }
}

std::string KubrinScreenModel::getVersionString() const {
    return "v" + Util::getGameVersionString();
}

std::string KubrinScreenModel::getSkinName() const {
    const SkinRepository* skins = client.getSkinRepository();
    return skins != nullptr ? I18n::get(skins->getSelectedSkin().titleKey) : std::string();
}

Player* KubrinScreenModel::getPlayer() const {
    return client.getLocalPlayer();
}

Inventory* KubrinScreenModel::_inventory() const {
    Player* player = getPlayer();
    return player != nullptr ? &player->inventory : nullptr;
}

// Falls back to the constant when there is no player, so index arithmetic still has an offset to
// work with.
int32_t KubrinScreenModel::_linkCount() const {
    const Inventory* inventory = _inventory();
    return inventory != nullptr ? static_cast<int32_t>(inventory->links.size()) : Inventory::kLinkCount;
}

// Changes the caller's index into a container slot for the two inventory kinds: with nine links,
// index 2 becomes 11. Callers that need the original index again must keep a copy, because
// shifting twice names the wrong slot. Grid indices stay as they are, and an empty grid cell gives
// null like an empty slot.
ItemInstance* KubrinScreenModel::_getSlotItem(int32_t& index, int32_t kind) {
    if (kind == MainInventory || kind == Hotbar) {
        index += _linkCount();
        Inventory* inventory = _inventory();
        return inventory != nullptr ? inventory->getItem(index) : nullptr;
    }
    if (kind == CraftingGrid && index >= 0 && index < 9) {
        ItemInstance& cell = craftingGrid[static_cast<size_t>(index)];
        return cell.isNull() ? nullptr : &cell;
    }
    return nullptr;
}

int32_t KubrinScreenModel::getItemCount(int32_t index, int32_t kind) {
    // _getSlotItem does not know the armour kind and would give null, so armour is read from the
    // player.
    if (kind == Armor) {
        const Player* player = getPlayer();
        const ItemInstance* piece = player != nullptr ? player->getArmor(index) : nullptr;
        return piece != nullptr && !piece->isNull() ? piece->count : 0;
    }
    const ItemInstance* stack = _getSlotItem(index, kind);
    return stack != nullptr ? stack->count : 0;
}

ItemInstance* KubrinScreenModel::getHotbarItem(int32_t index) {
    Inventory* inventory = _inventory();
    return inventory != nullptr ? inventory->getItem(index + _linkCount()) : nullptr;
}

// Takes a container slot, already shifted, or a grid index. A null stack is stored as no stack at
// all, so that getItem gives null for an empty slot.
void KubrinScreenModel::_setSlotItem(int32_t index, int32_t kind, const ItemInstance& item) {
    Inventory* inventory = _inventory();
    if (kind == CraftingGrid) {
        if (index >= 0 && index < 9) {
            craftingGrid[static_cast<size_t>(index)] = item;
        }
        return;
    }
    if (inventory == nullptr || (kind != MainInventory && kind != Hotbar)) {
        return;
    }
    ItemInstance copy(item);
    inventory->setItem(index, copy.isNull() ? nullptr : &copy);
    const int32_t links = _linkCount();
    const int32_t position = index - links;
    // A stack put into a hotbar slot also makes that position show it. With nine links, slot 11 is
    // position 2, whose link becomes 11 even if it pointed elsewhere before.
    if (kind == Hotbar && position >= 0 && position < links && index >= links &&
        index < inventory->getContainerSize()) {
        inventory->linkSlot(position, index);
    }
}

// Destroys the stack in an inventory slot, so pointers obtained from it are dead afterwards. The
// links are left as they were.
void KubrinScreenModel::_clearSlot(int32_t index, int32_t kind) {
    if (kind == CraftingGrid) {
        if (index >= 0 && index < 9) {
            craftingGrid[static_cast<size_t>(index)] = ItemInstance();
        }
    } else if (kind == MainInventory || kind == Hotbar) {
        Inventory* inventory = _inventory();
        if (inventory != nullptr && index >= 0 && index < inventory->getContainerSize()) {
            inventory->items[static_cast<size_t>(index)].reset();
        }
    }
}

ItemInstance KubrinScreenModel::takeItems(int32_t index, int32_t mode, int32_t kind) {
    int32_t slot = index;
    const ItemInstance* stack = _getSlotItem(slot, kind);
    if (stack == nullptr) {
        return {};
    }
    int32_t count = stack->count;
    if (mode == kTakeHalf) {
        // Rounds down: 5 gives 2. A single item gives 0, which takeItemCount raises to 1, so
        // halving a stack of one takes it whole.
        count /= 2;
    } else if (mode == kTakeOne) {
        count = 1;
    }
    // Passes the original index, not the shifted slot, since takeItemCount shifts it again.
    return takeItemCount(index, count, kind);
}

ItemInstance KubrinScreenModel::takeItemCount(int32_t index, int32_t count, int32_t kind) {
    if (kind != MainInventory && kind != Hotbar && kind != CraftingGrid) {
        return {};
    }
    int32_t slot = index;
    ItemInstance* stack = _getSlotItem(slot, kind);
    if (stack == nullptr || stack->count == 0) {
        return {};
    }
    // The zero count was turned away above, so the upper bound is at least 1 and the clamp's range
    // is valid. A request for more than the stack holds takes the whole stack.
    const int32_t taken = std::clamp(count, 1, static_cast<int32_t>(stack->count));
    ItemInstance result(*stack);
    result.count = static_cast<uint8_t>(taken);
    stack->count = static_cast<uint8_t>(stack->count - taken);
    if (stack->count == 0) {
        _clearSlot(slot, kind);
    }
    return result;
}

// Returns what stays in the hand: the remainder after filling an empty or matching cell, or the
// cell's former stack after an exchange.
ItemInstance KubrinScreenModel::placeItems(int32_t index, int32_t mode, ItemInstance held, int32_t kind) {
    if (held.isNull() || held.count == 0 ||
        (kind != MainInventory && kind != Hotbar && kind != CraftingGrid)) {
        return held;
    }
    int32_t slot = index;
    ItemInstance* cell = _getSlotItem(slot, kind);
    // Without an inventory the null cell would look like an empty one, and the stack would be
    // taken from the hand and stored nowhere.
    if ((kind == MainInventory || kind == Hotbar) && _inventory() == nullptr) {
        return held;
    }
    const int32_t n = mode == kPlaceAll ? held.count : 1;
    if (cell == nullptr) {
        ItemInstance placed(held);
        placed.count = static_cast<uint8_t>(n);
        _setSlotItem(slot, kind, placed);
        held.remove(n);
        return held;
    }
    if (_same(cell, held)) {
        // Limited by the room left: with a maximum of 64, placing 10 on a cell of 60 moves 4 and
        // leaves 6 in the hand. A full cell gives 0 and changes nothing.
        const int32_t moved = std::min(n, _maxOf(*cell) - cell->count);
        if (moved < 1) {
            return held;
        }
        cell->count = static_cast<uint8_t>(cell->count + moved);
        held.remove(moved);
        return held;
    }
    // Different items change places, and the whole held stack goes down even when mode asks for
    // one. The copy comes first because storing the new stack may destroy the one that cell points
    // to.
    ItemInstance previous(*cell);
    _setSlotItem(slot, kind, held);
    return previous;
}

// Uses the index unshifted and does not check the grid's bounds, so callers have to pass 0 to 8
// for the grid.
ItemInstance* KubrinScreenModel::_rangeCell(int32_t index, int32_t kind) {
    if (kind == CraftingGrid) {
        ItemInstance& cell = craftingGrid[static_cast<size_t>(index)];
        return cell.isNull() ? nullptr : &cell;
    }
    Inventory* inventory = _inventory();
    return inventory != nullptr ? inventory->getItem(index) : nullptr;
}

// Walks one area in one of three ways and returns the held stack as it ends up. kGather pulls
// matching items out of the cells into the hand, kMerge tops up matching cells from the hand, and
// neither puts the whole stack into the first empty cell. An empty hand returns at once, so calls
// can be chained without testing in between.
ItemInstance KubrinScreenModel::_moveIntoRange(ItemInstance held, int32_t kind, int32_t flags) {
    if (held.isNull() || held.count == 0) {
        return {};
    }
    const int32_t links = _linkCount();
    int32_t first = 0;
    int32_t last = -1;
    if (kind == MainInventory) {
        // Container slots: with nine links the main area is 18 to 44 and the hotbar 9 to 17.
        first = links + 9;
        last = links + 35;
    } else if (kind == Hotbar) {
        first = links;
        last = links + 8;
    } else if (kind == CraftingGrid) {
        // The small grid uses only the first four cells; the others use all nine.
        last = craftingKind == 0 ? 3 : 8;
    }
    if (kind != CraftingGrid) {
        const Inventory* inventory = _inventory();
        if (inventory == nullptr) {
            return held;
        }
        // A smaller container shortens the walk, and if it ends before first the loop does not run
        // at all.
        last = std::min(last, inventory->getContainerSize() - 1);
    }
    const bool reverse = (flags & kReverse) != 0;
    const bool merge = (flags & kMerge) != 0;
    const bool gather = (flags & kGather) != 0 && !merge;
    for (int32_t step = 0; step <= last - first; ++step) {
        const int32_t index = reverse ? last - step : first + step;
        ItemInstance* cell = _rangeCell(index, kind);
        if (gather) {
            const int32_t heldMax = _maxOf(held);
            if (!_same(cell, held) || held.count >= heldMax) {
                continue;
            }
            const bool full = cell->count >= _maxOf(*cell);
            if (((flags & kOnlyNotFull) != 0 && full) || ((flags & kOnlyFull) != 0 && !full)) {
                continue;
            }
            // Takes only what the hand has room for: holding 60 of 64 with 10 in the cell takes 4
            // and leaves 6.
            const int32_t taken = std::min(cell->count + held.count, heldMax) - held.count;
            cell->count = static_cast<uint8_t>(cell->count - taken);
            held.count = static_cast<uint8_t>(held.count + taken);
            if (cell->count == 0) {
                // A used-up stack has to go, since a stack with count 0 would keep the slot from
                // reading as empty.
                _clearSlot(index, kind);
            }
            if (held.count >= heldMax) {
                break;
            }
        } else if (merge) {
            if (!_same(cell, held)) {
                continue;
            }
            const int32_t moved = std::min(_maxOf(*cell) - cell->count, static_cast<int32_t>(held.count));
            if (moved > 0) {
                cell->count = static_cast<uint8_t>(cell->count + moved);
                held.remove(moved);
            }
            if (held.isNull()) {
                break;
            }
        } else if (cell == nullptr) {
            _setSlotItem(index, kind, held);
            held = ItemInstance();
            break;
        }
    }
    return held;
}

// Takes the stack out first, then looks for a new home: a free armour slot, the other inventory
// area, or, from the grid, the main area and then the hotbar.
void KubrinScreenModel::quickMove(int32_t index, int32_t kind) {
    if (kind != MainInventory && kind != Hotbar && kind != CraftingGrid) {
        return;
    }
    ItemInstance held = takeItems(index, kTakeAll, kind);
    if (held.isNull()) {
        return;
    }
    Player* player = getPlayer();
    const int32_t armorSlot = _armorSlotOf(held);
    if (kind != CraftingGrid && armorSlot >= 0 && player != nullptr) {
        const ItemInstance* worn = player->getArmor(armorSlot);
        if (worn == nullptr || worn->isNull()) {
            player->setArmor(armorSlot, &held);
            return;
        }
    }
    const int32_t target = kind == MainInventory ? Hotbar : MainInventory;
    // All merging comes before any empty cell is used, so existing stacks are topped up before a
    // new slot is occupied.
    held = _moveIntoRange(std::move(held), target, kMerge);
    if (kind == CraftingGrid) {
        held = _moveIntoRange(std::move(held), Hotbar, kMerge);
    }
    held = _moveIntoRange(std::move(held), target, 0);
    if (kind == CraftingGrid) {
        held = _moveIntoRange(std::move(held), Hotbar, 0);
    }
    // What found no room goes back where it came from. That cell was emptied by the take, so
    // placing there cannot exchange stacks; index is still the unshifted one that placeItems
    // expects.
    if (!held.isNull()) {
        placeItems(index, kPlaceAll, std::move(held), kind);
    }
}

// Shares amount evenly over the cells that are empty or hold the same item and returns the
// remainder. Ten over three cells gives 3 each and 1 back; two over three gives 0 each and 2 back.
ItemInstance KubrinScreenModel::distributeItems(const std::vector<DraggedCell>& cells,
                                                const ItemInstance& held, int32_t amount) {
    if (held.isNull() || amount <= 0) {
        return held;
    }
    std::vector<const DraggedCell*> targets;
    for (const DraggedCell& cell : cells) {
        const ItemInstance* stack = cell.kind == CraftingGrid
                                        ? _rangeCell(std::clamp(cell.index, 0, 8), CraftingGrid)
                                        : getHotbarItem(cell.index);
        if (stack == nullptr || stack->isNull() || ItemInstance::isStackableWith(&held, stack)) {
            targets.push_back(&cell);
        }
    }
    if (targets.empty()) {
        return held;
    }
    const int32_t share = amount / static_cast<int32_t>(targets.size());
    const int32_t maxStack = _maxOf(held);
    int32_t placed = 0;
    for (const DraggedCell* cell : targets) {
        // Counts from the cell's recorded count, not from what lies there now, so repeating a call
        // with the same arguments does not add the share twice.
        const int32_t start = std::clamp(cell->count, 0, maxStack);
        // With a maximum of 64, a cell starting at 62 accepts 2 of a share of 3; the third item
        // ends up in the remainder.
        const int32_t given = std::min(share, maxStack - start);
        placed += given;
        ItemInstance stack(held);
        stack.count = static_cast<uint8_t>(start + given);
        if (stack.count == 0) {
            stack = ItemInstance();
        }
        if (cell->kind == CraftingGrid) {
            _setSlotItem(cell->index, CraftingGrid, stack);
        } else {
            _setSlotItem(cell->index + _linkCount(), cell->kind, stack);
        }
    }
    ItemInstance rest(held);
    // Kept within 0 to 255 because the count is stored in eight bits.
    rest.count = static_cast<uint8_t>(std::clamp(amount - placed, 0, 255));
    if (rest.count == 0) {
        return {};
    }
    return rest;
}

// Fills the hand from matching stacks, partial ones first, so that full stacks are broken only if
// still needed. Holding 10 of 64, with cells of 5 and 64, it empties the first and takes 49 from
// the second.
ItemInstance KubrinScreenModel::collectMatching(ItemInstance held) {
    if (held.isNull()) {
        return held;
    }
    for (const int32_t filter : {kOnlyNotFull, kOnlyFull}) {
        held = _moveIntoRange(std::move(held), CraftingGrid, kGather | filter);
        for (const int32_t kind : {MainInventory, Hotbar}) {
            if (held.count >= _maxOf(held)) {
                break;
            }
            held = _moveIntoRange(std::move(held), kind, kGather | filter);
        }
    }
    return held;
}

// Copies the piece before clearing the slot, since piece points at what the player wears.
ItemInstance KubrinScreenModel::takeArmor(int32_t index) {
    Player* player = getPlayer();
    const ItemInstance* piece = player != nullptr ? player->getArmor(index) : nullptr;
    if (piece == nullptr || piece->isNull()) {
        return {};
    }
    ItemInstance taken(*piece);
    player->setArmor(index, nullptr);
    return taken;
}

void KubrinScreenModel::quickMoveArmor(int32_t index) {
    ItemInstance piece = takeArmor(index);
    if (piece.isNull()) {
        return;
    }
    // Looks only for empty slots, first in the main area and then in the hotbar, and puts the
    // piece back on if there are none.
    piece = _moveIntoRange(std::move(piece), MainInventory, 0);
    piece = _moveIntoRange(std::move(piece), Hotbar, 0);
    if (!piece.isNull()) {
        // A piece was taken, so there is a player and the pointer needs no test.
        getPlayer()->setArmor(index, &piece);
    }
}

// Accepts only armour made for this slot and returns the piece worn before, or an empty stack.
// Anything else comes back unchanged.
ItemInstance KubrinScreenModel::placeArmor(int32_t index, ItemInstance held) {
    Player* player = getPlayer();
    if (player == nullptr || _armorSlotOf(held) != index) {
        return held;
    }
    const ItemInstance* worn = player->getArmor(index);
    ItemInstance previous = worn != nullptr ? ItemInstance(*worn) : ItemInstance();
    player->setArmor(index, &held);
    return previous;
}

void KubrinScreenModel::_dropStack(const ItemInstance& stack) {
    Player* player = getPlayer();
    if (player == nullptr || stack.isNull() || stack.count == 0) {
        return;
    }
    ItemInstance copy(stack);
    player->drop(&copy);
}

void KubrinScreenModel::dropItems(int32_t index, int32_t kind, bool single) {
    switch (kind) {
    case MainInventory:
    case CraftingGrid:
    case Hotbar: {
        // Here main-area indices start at its own first slot, so the nine hotbar slots are added:
        // with nine links, index 0 becomes 9 and then container slot 18.
        const int32_t slot = kind == MainInventory ? index + 9 : index;
        _dropStack(takeItems(slot, single ? kTakeOne : kTakeAll, kind));
        break;
    }
    case CraftingResult: {
        ItemInstance crafted;
        // Crafts once into an empty hand and drops the whole result; single has no effect here.
        if (_craft(crafted, false)) {
            _dropStack(crafted);
        }
        break;
    }
    case Armor: _dropStack(takeArmor(index)); break;
    default: break;
    }
}

ItemInstance KubrinScreenModel::craftToHand(ItemInstance held) {
    _craft(held, false);
    return held;
}

void KubrinScreenModel::craftAll() {
    ItemInstance held;
    // Each round uses up ingredients, so the result has to be worked out again before the next
    // one. The loop ends when the grid no longer matches a recipe or the result no longer fits.
    while (_craft(held, true)) {
        held = ItemInstance();
        _updateCraftingResult();
    }
}

// Makes one craft and returns whether it happened. The grid is charged only at the end, so each
// refusal before that leaves held and the grid untouched.
bool KubrinScreenModel::_craft(ItemInstance& held, bool toInventory) {
    if (craftingResult.isNull() || craftingResult.count == 0) {
        return false;
    }
    ItemInstance crafted(held);
    if (!crafted.isNull()) {
        // The result is taken whole or not at all: with a maximum of 64, a result of 4 fits on 60
        // but is refused on 62.
        if (!_same(&crafted, craftingResult) || craftingResult.count + crafted.count > _maxOf(crafted)) {
            return false;
        }
        crafted.count = static_cast<uint8_t>(crafted.count + craftingResult.count);
    } else {
        crafted = craftingResult;
    }
    if (toInventory) {
        Inventory* inventory = _inventory();
        if (inventory == nullptr) {
            return false;
        }
        // Placed on copies of the slots, so that a craft that does not fit
        // changes nothing.
        std::vector<std::unique_ptr<ItemInstance>> saved;
        saved.reserve(inventory->items.size());
        for (const auto& slot : inventory->items) {
            saved.push_back(ItemInstance::clone(slot.get()));
        }
        // Links are saved too, because a stack landing in the hotbar changes its position's link.
        const std::vector<int32_t> savedLinks = inventory->links;
        ItemInstance rest = _moveIntoRange(crafted, Hotbar, kMerge | kReverse);
        rest = _moveIntoRange(std::move(rest), MainInventory, kMerge | kReverse);
        rest = _moveIntoRange(std::move(rest), Hotbar, kReverse);
        rest = _moveIntoRange(std::move(rest), MainInventory, kReverse);
        if (!rest.isNull()) {
            // Replaces every stack object, so pointers into the inventory from before the call are
            // no longer valid.
            inventory->items = std::move(saved);
            inventory->links = savedLinks;
            return false;
        }
        held = ItemInstance();
    } else {
        held = crafted;
    }
    if (Player* player = getPlayer()) {
        TelemetryEvents::fireItemCrafted(*player, craftingResult);
    }
    // Each filled cell pays one item, however many the result contains.
    for (ItemInstance& cell : craftingGrid) {
        if (!cell.isNull()) {
            cell.remove(1);
        }
    }
    return true;
}

// Points each position at its own hotbar slot: with nine links, position 0 at slot 9 and position
// 8 at slot 17.
void KubrinScreenModel::resetHotbarLinks() {
    Inventory* inventory = _inventory();
    if (inventory == nullptr) {
        return;
    }
    const int32_t links = _linkCount();
    for (int32_t n = 0; n < links; ++n) {
        inventory->links[static_cast<size_t>(n)] = links + n;
    }
}

// Brings the stacks that the positions show into the real hotbar slots. With nine links, position
// 0 linked to slot 20 has slots 20 and 9 exchanged and then links to 9. Positions that show
// nothing, or already show their own slot, are skipped.
void KubrinScreenModel::moveLinkedItemsToHotbar() {
    Inventory* inventory = _inventory();
    if (inventory == nullptr) {
        return;
    }
    const int32_t links = _linkCount();
    for (int32_t n = 0; n < links && links + n < inventory->getContainerSize(); ++n) {
        const int32_t target = inventory->links[static_cast<size_t>(n)];
        const ItemInstance* shown = inventory->getLinked(n);
        if (shown == nullptr || target == links + n || shown == inventory->getItem(links + n)) {
            continue;
        }
        std::swap(inventory->items[static_cast<size_t>(target)],
                  inventory->items[static_cast<size_t>(links + n)]);
        // Other positions that named either slot follow their stacks.
        for (int32_t m = n + 1; m < links; ++m) {
            int32_t& other = inventory->links[static_cast<size_t>(m)];
            if (other == links + n) {
                other = target;
            }
        }
        inventory->links[static_cast<size_t>(n)] = links + n;
    }
}

// Decides by the first result only: it must be a tile of stone or sand material and none of the
// exceptions below. The id is checked against 0 to 255 because it indexes the tile table.
bool KubrinScreenModel::isStoneResult(const Recipe& recipe) {
    const std::vector<ItemInstance>& results = recipe.getResultItems();
    if (results.empty()) {
        return false;
    }
    const ItemInstance& result = results.front();
    const int32_t id = result.getId();
    if (id < 0 || id >= 256) {
        return false;
    }
    const Tile* tile = Tile::tiles[static_cast<size_t>(id)];
    if (tile == nullptr || (tile->material != Material::stone && tile->material != Material::sand)) {
        return false;
    }
    if (tile == Tile::lapisBlock || tile == Tile::furnace || tile == Tile::stonecutter ||
        tile == Tile::stainedClay) {
        return false;
    }
    return !(tile == Tile::stoneSlab && result.aux == 2);
}

void KubrinScreenModel::_updateCraftingResult() {
    craftingResult = ItemInstance();
    // Kind 0 matches on a 2 by 2 grid built from cells 0 to 3, the others on 3 by 3.
    const int32_t side = craftingKind == 0 ? 2 : 3;
    CraftingContainer grid(side, side);
    for (int32_t i = 0; i < side * side; ++i) {
        if (!craftingGrid[static_cast<size_t>(i)].isNull()) {
            grid.setItem(i, craftingGrid[static_cast<size_t>(i)]);
        }
    }
    // The first matching recipe wins, so the order of the list matters. If none matches, the
    // result stays empty as set at the start.
    for (const auto& recipe : Recipes::getInstance().getRecipes()) {
        if (craftingKind == 0 && recipe->requiresCraftingTable()) {
            continue;
        }
        // Splits the recipes in two: kind 2 sees only those with a stone result, and the other
        // kinds see only the rest.
        if (isStoneResult(*recipe) != (craftingKind == 2)) {
            continue;
        }
        if (recipe->matches(grid) && !recipe->getResultItems().empty()) {
            craftingResult = recipe->getResultItems().front();
            return;
        }
    }
}

// Empties the hand and all nine grid cells, whatever the crafting kind. craftingResult is not
// handed over, since its ingredients have not been paid and are returned themselves.
void KubrinScreenModel::returnItems(ItemInstance& carried) {
    Player* player = getPlayer();
    auto giveBack = [&](ItemInstance& stack) {
        if (stack.isNull() || stack.count == 0) {
            stack = ItemInstance();
            return;
        }
        // The count is tested again after add fails, so that only a remainder is dropped into the
        // world.
        if (player != nullptr && !player->inventory.add(stack) && stack.count > 0) {
            player->drop(&stack);
        }
        stack = ItemInstance();
    };
    giveBack(carried);
    for (ItemInstance& cell : craftingGrid) {
        giveBack(cell);
    }
}
