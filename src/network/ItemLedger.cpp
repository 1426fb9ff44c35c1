/*
 * Keeps a joined player's slot edits in balance by moving items between a slot and the `loose`
 * list. `apply` is the way in for an edit: what leaves the slot goes through `release`, what
 * enters it is looked up with `_find` and paid for with `_drain`. `take` and `spendFor` draw on
 * the same list, which runs from the oldest entry to the newest. A pointer from `_find` holds only
 * until `loose` next gains or loses an entry, so each user copies what it needs first. `takeAll`
 * and `takeSetAside` turn entries back into ordinary stacks.
 */
#include "network/ItemLedger.h"

#include "nbt/CompoundTag.h"

#include <algorithm>

namespace {

bool _empty(const ItemInstance& stack) {
    return stack.isNull() || stack.count == 0 || (stack.item == nullptr && stack.tile == nullptr);
}

// At least 1, since `takeAll` subtracts a stack of this size per round and would never finish on
// 0.
int32_t _maxStack(const ItemInstance& stack) {
    return std::max(stack.getMaxStackSize(), 1);
}

// What a creative player takes: the kind, at most a stack, no tag.
ItemInstance _plain(const ItemInstance& wanted) {
    ItemInstance made(wanted);
    made.setUserData(nullptr);
    made.count = static_cast<uint8_t>(std::min<int32_t>(made.count, _maxStack(made)));
    return made;
}

} // namespace

// An empty stack is of no kind, not even that of another empty one, so a `like` with count 0 finds
// nothing loose. Asking `a` alone about wear is enough, as both ids are equal by then.
bool ItemLedger::sameKind(const ItemInstance& a, const ItemInstance& b) {
    if (_empty(a) || _empty(b) || a.getId() != b.getId()) {
        return false;
    }
    return a.isDamageableItem() || a.aux == b.aux;
}

ItemLedger::Loose* ItemLedger::_find(const ItemInstance& like, bool exact) {
    for (Loose& entry : loose) {
        if (sameKind(entry.stack, like) &&
            (!exact || (entry.stack.aux == like.aux && entry.stack.userDataEquals(like)))) {
            return &entry;
        }
    }
    return nullptr;
}

// May erase `entry`, so the reference must not be used afterwards. Its index is worked out from
// its address, so it has to be an element of `loose` itself, not a copy.
void ItemLedger::_drain(Loose& entry, int32_t n) {
    entry.count -= n;
    if (entry.count <= 0) {
        loose.erase(loose.begin() + (&entry - loose.data()));
    }
}

void ItemLedger::release(const ItemInstance& stack) {
    if (_empty(stack)) {
        return;
    }
    // Equal stacks share one entry whose count may pass a stack's size: 64 and then 40 more make
    // one entry of 104.
    if (Loose* entry = _find(stack, true)) {
        entry->count += stack.count;
        return;
    }
    // The oldest entry moves over with its full count, so a full list loses no items, though
    // `take`, `count` and `spendFor` no longer see them.
    if (loose.size() >= kMaxLoose) {
        setAside.push_back(std::move(loose.front()));
        loose.erase(loose.begin());
    }
    loose.push_back({stack, stack.count});
}

int32_t ItemLedger::take(const ItemInstance& like, int32_t count, ItemInstance& out) {
    Loose* entry = _find(like, true);
    if (entry == nullptr) {
        entry = _find(like, false);
    }
    if (entry == nullptr || count <= 0) {
        return 0;
    }
    // Served from one entry only: asked for 100 with 70 loose and a stack size of 64, it gives 64
    // and leaves 6 for another call.
    const int32_t n = std::min({count, entry->count, _maxStack(entry->stack)});
    // Copied before `_drain`, which may erase the entry. When nothing is taken, `out` keeps its
    // old value.
    out = entry->stack;
    out.count = static_cast<uint8_t>(n);
    _drain(*entry, n);
    return n;
}

int32_t ItemLedger::count(const ItemInstance& like) const {
    int32_t total = 0;
    for (const Loose& entry : loose) {
        if (sameKind(entry.stack, like)) {
            total += entry.count;
        }
    }
    return total;
}

namespace {

// Looser than `sameKind`: the ingredient may leave the aux open, and neither its count nor its tag
// matters.
bool _fits(const ItemInstance& ingredient, const ItemInstance& stack) {
    const bool anyAux =
        ingredient.aux == -1 || ingredient.matchesAnyAuxValue() || ingredient.isDamageableItem();
    return !_empty(stack) && stack.getId() == ingredient.getId() && (anyAux || stack.aux == ingredient.aux);
}

} // namespace

int32_t ItemLedger::countFor(const ItemInstance& ingredient) const {
    int32_t total = 0;
    for (const Loose& entry : loose) {
        total += _fits(ingredient, entry.stack) ? entry.count : 0;
    }
    return total;
}

bool ItemLedger::spendFor(const ItemInstance& ingredient, int32_t n) {
    // Counting first makes this all or nothing; the loop below then surely finds all `n`.
    if (countFor(ingredient) < n) {
        return false;
    }
    for (size_t i = 0; i < loose.size() && n > 0;) {
        if (!_fits(ingredient, loose[i].stack)) {
            ++i;
            continue;
        }
        const int32_t taken = std::min(n, loose[i].count);
        n -= taken;
        loose[i].count -= taken;
        if (loose[i].count == 0) {
            // The next entry slides into place `i`, so `i` stays. Spending 5 from entries of 3 and
            // 4 erases the first and leaves 2 in the second.
            loose.erase(loose.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    return true;
}

ItemLedger::Edit ItemLedger::apply(ItemInstance& slot, const ItemInstance& wanted, bool creative) {
    if (_empty(wanted)) {
        release(slot);
        slot = ItemInstance();
        return Edit::Taken;
    }
    // Decided before the slot or the loose items are touched, so a refusal changes nothing.
    if (wanted.count > _maxStack(wanted) && !creative) {
        return Edit::Refused;
    }
    if (!_empty(slot) && sameKind(slot, wanted)) {
        // Only the difference moves: a slot of 10 wanted as 64 needs 54 loose, and wanted as 4 it
        // lets go of 6.
        const int32_t delta = std::min<int32_t>(wanted.count, _maxStack(slot)) - slot.count;
        if (delta > 0) {
            // Only an exact match may top up the slot, as the added items take on the slot's own
            // tag and aux. On `Waits` the slot stays as it was.
            Loose* entry = _find(slot, true);
            if (entry != nullptr && entry->count >= delta) {
                _drain(*entry, delta);
            } else if (!creative) {
                return Edit::Waits;
            }
        } else if (delta < 0) {
            ItemInstance part(slot);
            part.count = static_cast<uint8_t>(-delta);
            release(part);
        }
        slot.count = static_cast<uint8_t>(slot.count + delta);
        // Wear only grows by a client's word.
        if (slot.isDamageableItem() && wanted.aux > slot.aux) {
            slot.aux = wanted.aux;
        }
        return Edit::Taken;
    }
    // The entry with the client's aux and tag comes first; if it is missing or too small, one that
    // is merely of the same kind will do.
    Loose* entry = _find(wanted, true);
    if (entry == nullptr || entry->count < wanted.count) {
        entry = _find(wanted, false);
    }
    if (entry == nullptr || entry->count < wanted.count) {
        if (!creative) {
            // Letting go here is what makes a swap possible. With A in slot 1 and B in slot 2,
            // setting slot 1 to B waits but sets A loose; setting slot 2 to A then succeeds and
            // sets B loose for slot 1.
            release(slot);
            slot = ItemInstance();
            return Edit::Waits;
        }
        slot = _plain(wanted);
        return Edit::Taken;
    }
    // Copied before `_drain` can erase the entry, and drained before `release` can shift the list
    // under the pointer.
    ItemInstance placed(entry->stack);
    placed.count = wanted.count;
    if (placed.isDamageableItem() && wanted.aux > placed.aux) {
        placed.aux = wanted.aux;
    }
    _drain(*entry, wanted.count);
    release(slot);
    slot = std::move(placed);
    return Edit::Taken;
}

std::vector<ItemInstance> ItemLedger::takeSetAside() {
    std::vector<Loose> aside = std::move(setAside);
    setAside.clear();
    // `takeAll` empties both lists, so the set-aside entries stand in as `loose` while the real
    // loose items wait in `aside` and return afterwards.
    std::swap(loose, aside);
    std::vector<ItemInstance> out = takeAll();
    loose = std::move(aside);
    return out;
}

std::vector<ItemInstance> ItemLedger::takeAll() {
    std::vector<ItemInstance> out;
    for (std::vector<Loose>* list : {&setAside, &loose}) {
        for (const Loose& entry : *list) {
            // An entry of 150 with a stack size of 64 comes out as 64, 64 and 22.
            for (int32_t left = entry.count; left > 0;) {
                ItemInstance stack(entry.stack);
                stack.count = static_cast<uint8_t>(std::min(left, _maxStack(entry.stack)));
                left -= stack.count;
                out.push_back(std::move(stack));
            }
        }
        list->clear();
    }
    return out;
}
