// What a joined player holds, as the host keeps it: its client's slot edits
// taken as moves, crafting, drops, the held item and the open menu's reach.

#include "network/ServerPlayer.h"

#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "world/item/AnvilMenu.h"
#include "world/item/crafting/Recipe.h"
#include "world/item/crafting/Recipes.h"
#include "world/level/TileSource.h"
#include "world/level/tile/Tile.h"

#include <algorithm>

namespace {

// Whether two stacks are the same in full, count and user data included. Null and a count of 0
// both mean empty, and two empties are the same. The slot code uses it to see whether an edit
// changed a slot and whether the slot now holds what the client claims.
bool _same(const ItemInstance& a, const ItemInstance& b) {
    const bool emptyA = a.isNull() || a.count == 0;
    const bool emptyB = b.isNull() || b.count == 0;
    if (emptyA || emptyB) {
        return emptyA == emptyB;
    }
    return a.getId() == b.getId() && a.aux == b.aux && a.count == b.count && a.userDataEquals(b);
}

// The inventory's count of what removeMatching would take for `ingredient`.
int32_t _held(Inventory& inventory, const ItemInstance& ingredient) {
    // When the ingredient takes any aux value, user data is not compared either; otherwise both
    // must match.
    const bool auxMatters = !ingredient.matchesAnyAuxValue() && ingredient.aux != -1;
    int32_t held = 0;
    // The slots below kLinkCount are hot-bar links, not stacks of their own, so the count starts
    // after them.
    for (int32_t slot = Inventory::kLinkCount; slot < inventory.getContainerSize(); ++slot) {
        const ItemInstance* stack = inventory.getItem(slot);
        if (stack != nullptr && stack->getId() == ingredient.getId() &&
            (!auxMatters || (stack->aux == ingredient.aux && stack->userDataEquals(ingredient)))) {
            held += stack->count;
        }
    }
    return held;
}

// Results must agree in order and number as well as in id, aux and count. User data is not
// compared.
bool _sameResults(const std::vector<ItemInstance>& a, const std::vector<ItemInstance>& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
               return x.getId() == y.getId() && x.aux == y.aux && x.count == y.count;
           });
}

} // namespace

bool ServerPlayer::editSlot(int32_t containerId, int32_t slot, const ItemInstance& item) {
    // A newer edit of a slot replaces the one still waiting for it, so at most one edit waits per
    // slot.
    std::erase_if(waiting,
                  [&](const WaitingEdit& e) { return e.containerId == containerId && e.slot == slot; });
    bool changed = false;
    ItemInstance before;
    (void)_slotContent(containerId, slot, before);
    switch (_applyEdit(containerId, slot, item, changed)) {
    // A taken edit may have let go of the items another edit is waiting for, so the queue is tried
    // again at once.
    case ItemLedger::Edit::Taken: _retryWaiting(); break;
    case ItemLedger::Edit::Waits: {
        // At the limit the oldest edit is refused to make room; its slot content is handed back by
        // _refuse.
        if (waiting.size() >= kMaxWaitingEdits) {
            _refuse(waiting.front());
            waiting.erase(waiting.begin());
        }
        ItemInstance after;
        // An edit can empty its slot and still wait for the new content. What was there is then
        // loose in the ledger, and `before` is kept with the edit so that a later refusal can put
        // it back.
        const bool emptied = _slotContent(containerId, slot, after) && (after.isNull() || after.count == 0) &&
                             !before.isNull() && before.count > 0;
        waiting.push_back({containerId, slot, item, tickCount, emptied ? before : ItemInstance()});
        break;
    }
    case ItemLedger::Edit::Refused: break;
    }
    return changed;
}

ItemLedger::Edit ServerPlayer::_applyEdit(int32_t containerId, int32_t slot, const ItemInstance& item,
                                          bool& changed) {
    // The edit is first tried with what is loose as it stands; crafting is a second resort, so
    // ingredients are not used up when the items are there already.
    ItemLedger::Edit edit = _applyOnce(containerId, slot, item, changed);
    // What a crafting grid on the client's side made: its ingredients went
    // loose as they were laid in.
    for (int i = 0; edit == ItemLedger::Edit::Waits && i < kMaxCraftsAtOnce && _craftFromLoose(item); ++i) {
        // One craft a pass, then the edit is tried again. If a recipe gives 4 and the edit lacks
        // 8, two passes are needed.
        edit = _applyOnce(containerId, slot, item, changed);
    }
    return edit;
}

bool ServerPlayer::_craftFromLoose(const ItemInstance& wanted) {
    if (wanted.isNull() || wanted.count == 0) {
        return false;
    }
    const bool table = hasCraftingTableWithinReach();
    for (const std::unique_ptr<Recipe>& recipe : Recipes::getInstance().getRecipes()) {
        const std::vector<ItemInstance>& results = recipe->getResultItems();
        // A recipe is found by its first result; the others are by-products that go loose with it.
        if (results.empty() || !ItemLedger::sameKind(results.front(), wanted) ||
            (recipe->requiresCraftingTable() && !table)) {
            continue;
        }
        const std::vector<ItemInstance> ingredients =
            Recipe::getIngredientStacks(recipe->getIngredientKeys());
        // A recipe without ingredients is passed over, since it would make items out of nothing.
        // The needs are all checked before the first is spent, so a recipe that falls short leaves
        // the ledger as it was. A need with count 0 counts as one.
        if (ingredients.empty() ||
            !std::all_of(ingredients.begin(), ingredients.end(), [&](const auto& need) {
                return items.countFor(need) >= std::max<int32_t>(need.count, 1);
            })) {
            continue;
        }
        for (const ItemInstance& need : ingredients) {
            (void)items.spendFor(need, std::max<int32_t>(need.count, 1));
        }
        for (const ItemInstance& result : results) {
            // The results join the loose items instead of a slot: the caller's next try at the
            // edit, or takeForDrop, takes them from there.
            items.release(result);
        }
        return true;
    }
    return false;
}

// One try at an edit, the same for inventory, armour and menu: copy the slot, let the ledger
// settle the copy against the client's claim, write it back if it changed, and mark the client's
// view stale if the outcome differs. `changed` is set to true here, but reset only on the anvil's
// result path, so callers start it at false.
ItemLedger::Edit ServerPlayer::_applyOnce(int32_t containerId, int32_t slot, const ItemInstance& item,
                                          bool& changed) {
    const bool creative = gameType == 1;
    // Inventory and armour share one flag because they are corrected together; every other
    // container id falls to the open menu's.
    bool& stale =
        containerId == kInventoryContainer || containerId == kArmorContainer ? inventoryStale : menuStale;
    ItemInstance now;
    if (containerId == kInventoryContainer) {
        // The client counts from the first slot after the links, so its slot 0 is index
        // kLinkCount.
        const int32_t index = slot + Inventory::kLinkCount;
        if (slot < 0 || index >= inventory.getContainerSize()) {
            return ItemLedger::Edit::Refused;
        }
        if (const ItemInstance* held = inventory.getItem(index)) {
            now = *held;
        }
        // Kept because `apply` works on `now` in place, and the slot is written just when the two
        // differ.
        const ItemInstance before(now);
        const ItemLedger::Edit edit = items.apply(now, item, creative);
        if (!_same(before, now)) {
            inventory.setItem(index, &now);
            changed = true;
        }
        // A waiting edit is not marked: its other half may still arrive, and a correction now
        // would undo on the client's screen what is about to balance.
        stale = stale || (edit != ItemLedger::Edit::Waits && !_same(now, item));
        return edit;
    }
    if (containerId == kArmorContainer) {
        if (slot < 0 || slot >= static_cast<int32_t>(armor.size())) {
            return ItemLedger::Edit::Refused;
        }
        // Armour slots have no links in front, so the client's slot is the index itself.
        now = armor[static_cast<size_t>(slot)];
        const ItemInstance before(now);
        const ItemLedger::Edit edit = items.apply(now, item, creative);
        if (!_same(before, now)) {
            setArmor(slot, &now);
            changed = true;
        }
        stale = stale || (edit != ItemLedger::Edit::Waits && !_same(now, item));
        return edit;
    }
    BaseContainerMenu* menu = containerMenu.get();
    // The id must be that of the menu open now. An edit sent for a menu that has since closed or
    // been replaced is refused here, as is any edit of an enchanting menu.
    if (menu == nullptr || menu->containerId != containerId || menu->type == BaseContainerMenu::kEnchanting) {
        return ItemLedger::Edit::Refused;
    }
    // The items come as a list of their own, so a change has to go back through setSlot below.
    std::vector<ItemInstance> shown = menu->getItems();
    if (slot < 0 || slot >= static_cast<int32_t>(shown.size())) {
        return ItemLedger::Edit::Refused;
    }
    if (menu->type == BaseContainerMenu::kAnvil) {
        auto& anvil = static_cast<AnvilMenu&>(*menu);
        if (slot == AnvilMenu::kResult) {
            // The result is the anvil's: it is only taken, and paid for.
            changed = (item.isNull() || item.count == 0) && _takeAnvilResult(item);
            // A result the client could not take must be shown to it again.
            stale = stale || !changed;
            return changed ? ItemLedger::Edit::Taken : ItemLedger::Edit::Refused;
        }
        if (slot == AnvilMenu::kInput) {
            // Any edit of the input slot ends the earlier offer. A new one is noted just when the
            // slot is being emptied and the player may take the result, and before the ledger's
            // change reaches the menu, while result, material and cost still belong to that input.
            anvilOffer.reset();
            if ((item.isNull() || item.count == 0) && anvil.mayPickupResult()) {
                anvilOffer = std::make_unique<AnvilOffer>(
                    AnvilOffer{anvil.input, anvil.material, anvil.result, anvil.materialCount, anvil.cost});
            }
        }
    }
    now = shown[static_cast<size_t>(slot)];
    const ItemInstance before(now);
    const ItemLedger::Edit edit = items.apply(now, item, creative);
    if (!_same(before, now)) {
        menu->setSlot(slot, now);
        changed = true;
    }
    stale = stale || (edit != ItemLedger::Edit::Waits && !_same(now, item));
    return edit;
}

bool ServerPlayer::_takeAnvilResult(const ItemInstance& item) {
    (void)item;
    auto* anvil = dynamic_cast<AnvilMenu*>(containerMenu.get());
    // Moved out first, so the offer is used up whether or not the take succeeds: one offer stands
    // for one try.
    const std::unique_ptr<AnvilOffer> offer = std::move(anvilOffer);
    // The input slot must be empty, as the offer was made when its content was taken out.
    if (anvil == nullptr || offer == nullptr || !anvil->input.isNull()) {
        return false;
    }
    // The input went loose with its taking; so did the material the result
    // uses, when the client lowered the material stack first.
    const bool instant = abilities.instabuild;
    // Input, material and levels are all checked before anything is taken, so a failed take costs
    // nothing. With a cost of 5 and level 4 it fails, unless the player builds instantly.
    if (items.count(offer->input) < offer->input.count ||
        (offer->materialCount > 0 && items.count(offer->material) < offer->materialCount) ||
        (!instant && getLevel() < offer->cost)) {
        return false;
    }
    // Receives the stacks that are paid; they are not put back anywhere, which is how they are
    // used up.
    ItemInstance spent;
    (void)items.take(offer->input, offer->input.count, spent);
    if (offer->materialCount > 0) {
        (void)items.take(offer->material, offer->materialCount, spent);
    }
    if (!instant) {
        addLevels(-offer->cost);
    }
    // The result becomes loose, and the client's next edit lays it into a slot.
    items.release(offer->result);
    anvil->result = ItemInstance();
    return true;
}

void ServerPlayer::_retryWaiting() {
    // Each round settles at most one edit and then starts over, since what that edit let go of may
    // serve one earlier in the queue. Every further round needs an edit removed, so the loop ends.
    bool progress = true;
    while (progress && !waiting.empty()) {
        progress = false;
        for (size_t i = 0; i < waiting.size(); ++i) {
            const WaitingEdit edit = waiting[i];
            bool changed = false;
            // A refused edit leaves the queue as well as a taken one; just those that still wait
            // stay.
            if (_applyEdit(edit.containerId, edit.slot, edit.item, changed) != ItemLedger::Edit::Waits) {
                waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(i));
                progress = true;
                break;
            }
        }
    }
}

void ServerPlayer::_dropStaleEdits() {
    // The edits are collected while the queue is filtered and refused afterwards, when `waiting`
    // is whole again.
    std::vector<WaitingEdit> stale;
    std::erase_if(waiting, [&](const WaitingEdit& edit) {
        // An edit queued at tick 100 is kept through tick 109 and refused at tick 110.
        if (tickCount - edit.sinceTick < kEditWaitTicks) {
            return false;
        }
        stale.push_back(edit);
        return true;
    });
    for (const WaitingEdit& edit : stale) {
        _refuse(edit);
    }
    // What a full ledger set aside no edit can put down any more.
    for (ItemInstance& stack : items.takeSetAside()) {
        _giveBack(std::move(stack));
    }
}

// Ends an edit that did not balance: the client's view is marked for correction, and what the edit
// had emptied out of its slot is brought back from the loose items.
void ServerPlayer::_refuse(const WaitingEdit& edit) {
    (edit.containerId == kInventoryContainer || edit.containerId == kArmorContainer ? inventoryStale
                                                                                    : menuStale) = true;
    if (edit.released.isNull() || edit.released.count == 0) {
        return;
    }
    ItemInstance back;
    // Another edit may have laid these items down in the meantime. Then there is nothing left to
    // return, and giving the stack back regardless would double it.
    if (items.take(edit.released, edit.released.count, back) <= 0) {
        return;
    }
    ItemInstance now;
    // The slot may have been filled since; the stack returns there just when it is still empty, so
    // that nothing is overwritten.
    if (_slotContent(edit.containerId, edit.slot, now) && (now.isNull() || now.count == 0)) {
        _setSlotContent(edit.containerId, edit.slot, back);
        return;
    }
    _giveBack(std::move(back));
}

bool ServerPlayer::_slotContent(int32_t containerId, int32_t slot, ItemInstance& out) {
    // Cleared first, so that an empty slot (true) and a slot that does not exist (false) both
    // leave an empty stack.
    out = ItemInstance();
    if (containerId == kInventoryContainer) {
        const int32_t index = slot + Inventory::kLinkCount;
        if (slot < 0 || index >= inventory.getContainerSize()) {
            return false;
        }
        if (const ItemInstance* held = inventory.getItem(index)) {
            out = *held;
        }
        return true;
    }
    if (containerId == kArmorContainer) {
        if (slot < 0 || slot >= static_cast<int32_t>(armor.size())) {
            return false;
        }
        out = armor[static_cast<size_t>(slot)];
        return true;
    }
    BaseContainerMenu* menu = containerMenu.get();
    // The same id test as for an edit, so a slot of a menu that has closed reads as no slot.
    if (menu == nullptr || menu->containerId != containerId) {
        return false;
    }
    const std::vector<ItemInstance> shown = menu->getItems();
    if (slot < 0 || slot >= static_cast<int32_t>(shown.size())) {
        return false;
    }
    out = shown[static_cast<size_t>(slot)];
    return true;
}

// Does no range check of its own: _refuse calls it after _slotContent has found the slot.
void ServerPlayer::_setSlotContent(int32_t containerId, int32_t slot, const ItemInstance& stack) {
    if (containerId == kInventoryContainer) {
        ItemInstance copy(stack);
        inventory.setItem(slot + Inventory::kLinkCount, &copy);
    } else if (containerId == kArmorContainer) {
        setArmor(slot, &stack);
    } else if (containerMenu != nullptr && containerMenu->containerId == containerId) {
        containerMenu->setSlot(slot, stack);
    }
}

// Takes its own copy, because `add` lowers the count to what did not fit and that rest is what
// gets dropped.
void ServerPlayer::_giveBack(ItemInstance stack) {
    if (gameType == 0) {
        (void)inventory.add(stack);
    } else {
        // A creative inventory takes everything and keeps nothing.
        return;
    }
    if (stack.count > 0) {
        drop(&stack);
    }
    inventoryStale = true;
}

bool ServerPlayer::craft(const std::vector<ItemInstance>& grid, const std::vector<ItemInstance>& results) {
    (void)grid;
    // An empty list would match any recipe that has no results.
    if (results.empty()) {
        return false;
    }
    // The pocket grid is 2 by 2: a wider recipe needs a crafting table.
    const bool table = hasCraftingTableWithinReach();
    for (const std::unique_ptr<Recipe>& recipe : Recipes::getInstance().getRecipes()) {
        // The first recipe that passes every test is made, so the order of the recipe list decides
        // between several with the same results.
        if (!_sameResults(recipe->getResultItems(), results) || (recipe->requiresCraftingTable() && !table)) {
            continue;
        }
        const std::vector<ItemInstance> ingredients =
            Recipe::getIngredientStacks(recipe->getIngredientKeys());
        const bool holds = std::all_of(ingredients.begin(), ingredients.end(), [&](const ItemInstance& need) {
            // Ingredients are counted for game type 0 alone; in the others the craft goes ahead
            // without them.
            return gameType != 0 || _held(inventory, need) >= std::max<int32_t>(need.count, 1);
        });
        if (!holds) {
            continue;
        }
        // As the crafting screen takes them, so that its slot edits that
        // follow find the host's copy already as they say.
        for (const ItemInstance& ingredient : ingredients) {
            inventory.removeIngredient(ingredient);
        }
        for (const ItemInstance& result : recipe->getResultItems()) {
            ItemInstance added(result);
            // What is left in `added` after a partial fit falls at the player, so a full inventory
            // does not lose the result.
            if (!inventory.add(added) && added.count > 0) {
                drop(&added);
            }
        }
        // The slots have just changed, so edits that came before the craft may balance now.
        _retryWaiting();
        return true;
    }
    return false;
}

ItemInstance ServerPlayer::takeForDrop(const ItemInstance& named) {
    if (named.isNull() || named.count == 0 || (named.item == nullptr && named.tile == nullptr)) {
        return {};
    }
    // At most one full stack a call: 200 named of an item that stacks to 64 gives 64. The inner
    // max keeps the limit at 1 or more.
    const int32_t wanted = std::min<int32_t>(named.count, std::max(named.getMaxStackSize(), 1));
    if (gameType == 1) {
        // Made from the client's description, so its user data is left out and the count is the
        // capped one.
        ItemInstance made(named);
        made.setUserData(nullptr);
        made.count = static_cast<uint8_t>(wanted);
        return made;
    }
    ItemInstance out;
    // Takes from one slot and does not gather from several: with 10 wanted and 4 in the slot, 4
    // are dropped. A slot brought down to 0 is cleared.
    auto fromSlot = [&](int32_t slot) {
        ItemInstance* stack = inventory.getItem(slot);
        if (stack == nullptr || !ItemLedger::sameKind(*stack, named)) {
            return false;
        }
        out = *stack;
        out.count = static_cast<uint8_t>(std::min<int32_t>(wanted, stack->count));
        stack->count = static_cast<uint8_t>(stack->count - out.count);
        if (stack->count == 0) {
            inventory.clearSlot(slot);
        }
        return true;
    };
    // A screen drops what its pointer or grid holds: the loose items, made
    // from them where the client's own grid crafted it.
    for (int i = 0; i < kMaxCraftsAtOnce && items.count(named) < wanted && _craftFromLoose(named); ++i) {
    }
    // The order matters: loose items have already left their slots on the client, so taking from a
    // slot first would leave the loose ones behind and the slot short.
    if (items.take(named, wanted, out) > 0 || fromSlot(inventory.selectedSlot)) {
        return out;
    }
    for (int32_t slot = Inventory::kLinkCount; slot < inventory.getContainerSize(); ++slot) {
        if (fromSlot(slot)) {
            return out;
        }
    }
    return {};
}

ItemInstance* ServerPlayer::heldFor(const ItemInstance& named) {
    ItemInstance* held = getSelectedItem();
    const bool wantsNothing = named.isNull() || (named.item == nullptr && named.tile == nullptr);
    if (held == nullptr || held->isNull()) {
        return nullptr;
    }
    // Null stands for an empty hand as well as for a stack of another kind.
    return !wantsNothing && ItemLedger::sameKind(*held, named) ? held : nullptr;
}

void ServerPlayer::clearUsedUp() {
    // A stack used down to 0 still sits in its slot until it is cleared here.
    if (const ItemInstance* held = getSelectedItem(); held != nullptr && held->count == 0) {
        inventory.clearSlot(inventory.selectedSlot);
    }
}

void ServerPlayer::checkMenuStillValid() {
    // A menu that was opened without a place has no distance to check and stays open.
    if (containerMenu == nullptr || !menuHasPos) {
        return;
    }
    const Vec3 centre(static_cast<float>(menuPos.x) + 0.5f, static_cast<float>(menuPos.y) + 0.5f,
                      static_cast<float>(menuPos.z) + 0.5f);
    // Written as a negation so that a distance that is NaN closes the menu too.
    if (!(getPos().distanceTo(centre) <= kMenuReach)) {
        closeContainer();
    }
}

void ServerPlayer::sendCorrections() {
    // Runs first because refusing an edit sets the flags read below, so its correction goes out in
    // the same call.
    _dropStaleEdits();
    if (inventoryStale) {
        inventoryStale = false;
        sendInventory();
    }
    if (menuStale) {
        // Reset even with no menu open, so a flag left by a closed menu does not carry over to the
        // next one.
        menuStale = false;
        if (containerMenu != nullptr) {
            refreshContainer(*containerMenu, {});
        }
    }
}

void ServerPlayer::giveBackLoose(bool dropAll) {
    if (items.empty()) {
        return;
    }
    // The waiting edits and the anvil offer count on loose items that are about to leave the
    // ledger, so they end with them.
    waiting.clear();
    anvilOffer.reset();
    for (ItemInstance& stack : items.takeAll()) {
        // With `dropAll` each stack falls at the player in any game type. Otherwise game type 0
        // stores what fits and drops the rest, and other types discard it.
        if (!dropAll && gameType == 0) {
            (void)inventory.add(stack);
        } else if (!dropAll) {
            // A creative inventory takes everything and keeps nothing.
            continue;
        }
        if (stack.count > 0) {
            drop(&stack);
        }
    }
    // Both views are marked, because the items may have come from the inventory or from the open
    // menu.
    inventoryStale = true;
    menuStale = true;
}

bool ServerPlayer::hasCraftingTableWithinReach() const {
    // The tile is looked up each time, so a table that has been broken since it was opened no
    // longer counts.
    if (!craftingTableOpen || region == nullptr || region->getTile(craftingTable) != Tile::workbench->id) {
        return false;
    }
    const Vec3 centre(static_cast<float>(craftingTable.x) + 0.5f, static_cast<float>(craftingTable.y) + 0.5f,
                      static_cast<float>(craftingTable.z) + 0.5f);
    // Measured to the centre of the table's cell, with the same limit as for an open menu.
    return getPos().distanceTo(centre) <= kMenuReach;
}

void ServerPlayer::openCrafting(int32_t kind) {
    (void)kind;
    craftingOpened = true;
}

void ServerPlayer::addAdditionalSaveData(CompoundTag& tag) {
    Player::addAdditionalSaveData(tag);
    // The list is the one the base class has just written, so this must come after its call.
    auto* list = dynamic_cast<ListTag*>(tag.get("Inventory"));
    if (items.empty() || list == nullptr || gameType != 0) {
        return;
    }
    // What is loose is the player's still: the record holds it in free
    // slots, while the player keeps it loose for its edits' other halves.
    ItemLedger copy(items);
    // takeAll empties the copy; the player's own ledger keeps its items for the edits still to
    // come.
    const std::vector<ItemInstance> loose = copy.takeAll();
    size_t next = 0;
    for (int32_t slot = Inventory::kLinkCount; slot < inventory.getContainerSize() && next < loose.size();
         ++slot) {
        // Taken slots are skipped, so a loose stack does not share a slot number with one already
        // in the record.
        if (const ItemInstance* held = inventory.getItem(slot); held != nullptr && !held->isNull()) {
            continue;
        }
        std::unique_ptr<CompoundTag> stack = loose[next++].save();
        // The index is the inventory's own, links included, not the client's count that starts
        // after them.
        stack->putByte("Slot", static_cast<int8_t>(slot));
        list->add(std::move(stack));
    }
}
