/*
 * Stores an inventory in one vector whose low indexes are only windows: a read there goes through
 * links to a real slot further up, while a write through setItem does not. Adding runs from add to
 * addResource, which fills one slot per call and then asks linkEmptySlot for a hot-bar entry.
 * Taking goes through removeItem, removeMatching or dropSlot, which free a slot once its count
 * reaches zero. Links are checked against the live slots each time they are used, so a slot may be
 * emptied without touching them. Stack pointers handed out by getItem stay owned by the items
 * vector.
 */
#include "world/item/container/FillingContainer.h"

#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "world/entity/player/Player.h"
#include "world/item/Item.h"
#include "world/level/tile/Tile.h"

#include <algorithm>

namespace {

constexpr int32_t kStoneSlabId = 44;

} // namespace

// Negative sizes become 0, so the conversion to size_t can't turn them into huge vectors. Links
// start at -1, which _isValidLink refuses for any link count.
FillingContainer::FillingContainer(Player* owner, int32_t entries, int32_t linkCount)
    : links(static_cast<size_t>(std::max(linkCount, 0)), -1),
      items(static_cast<size_t>(std::max(entries, 0))), player(owner) {}

FillingContainer::~FillingContainer() = default;

// A stack whose count is 0 is empty here although getItem may still return it, so callers that
// care about the count test with this and not with a null check alone.
bool FillingContainer::_isEmpty(const ItemInstance* stack) {
    return stack == nullptr || stack->isNull() || stack->count == 0;
}

// Without an owner the container counts as survival, so it stores and removes stacks normally.
bool FillingContainer::isCreative() const {
    return player != nullptr && player->gameType != 0;
}

// The first test comes before getItem on purpose: it lets only real slots through, so the lookup
// never follows a second link.
bool FillingContainer::_isValidLink(int32_t value) {
    return value >= _linkCount() && value < getContainerSize() && getItem(value) != nullptr;
}

// A link entry goes to getLinked, which calls back here with a real index, so the recursion is one
// level deep. A stack without an item reads as null, but one with an item and count 0 is still
// returned.
ItemInstance* FillingContainer::getItem(int32_t slot) {
    if (slot < 0 || slot >= getContainerSize()) {
        return nullptr;
    }
    if (slot < _linkCount()) {
        return getLinked(slot);
    }
    ItemInstance* stack = items[static_cast<size_t>(slot)].get();
    return stack != nullptr && stack->item != nullptr ? stack : nullptr;
}

void FillingContainer::setItem(int32_t slot, ItemInstance* stack) {
    if (slot >= 0 && slot < getContainerSize()) {
        items[static_cast<size_t>(slot)] = ItemInstance::clone(stack);
    }
}

// Works on a hot-bar entry too, because getItem follows the link and clearSlot then frees both
// ends. The clamp keeps the uint8_t count from wrapping: taking 10 from a stack of 3 takes 3, and
// a negative count takes nothing.
void FillingContainer::removeItem(int32_t slot, int32_t count) {
    ItemInstance* stack = getItem(slot);
    if (stack == nullptr) {
        return;
    }
    stack->count =
        static_cast<uint8_t>(stack->count - std::clamp(count, 0, static_cast<int32_t>(stack->count)));
    if (stack->count == 0) {
        stack->setNull();
        clearSlot(slot);
    }
}

// Creative returns true with the stack's count untouched, so a caller can't read the count as
// proof that something was stored.
bool FillingContainer::add(ItemInstance& stack) {
    if (isCreative() || _isEmpty(&stack)) {
        return true;
    }
    // A damaged stack is never merged; it goes whole into a free slot. The count is zeroed only
    // after setItem has copied it.
    if (stack.isDamaged()) {
        const int32_t slot = findFreeSlot();
        if (slot < 0) {
            return false;
        }
        setItem(slot, &stack);
        linkEmptySlot(slot);
        stack.count = 0;
        return true;
    }
    int32_t before = 0;
    int32_t rest = 0;
    // Each pass fills at most one slot, so the loop runs until nothing is left or a pass places
    // nothing. With 70 items that stack to 64 and only free slots, the first pass leaves 6 and the
    // second leaves 0, giving true. If no slot remains for the 6, rest equals before and the
    // result is false.
    do {
        before = stack.count;
        rest = addResource(stack);
        stack.count = static_cast<uint8_t>(rest);
    } while (rest > 0 && rest < before);
    return rest < before;
}

// True means that at least one item finds a place, not that the whole stack fits: a matching slot
// with room for 1 is enough for a stack of 64.
bool FillingContainer::canAdd(const ItemInstance* stack) {
    if (isCreative() || _isEmpty(stack)) {
        return true;
    }
    return findStackableSlot(*stack) >= 0 || findFreeSlot() >= 0;
}

void FillingContainer::clearSlot(int32_t slot) {
    if (slot < 0) {
        return;
    }
    if (slot < _linkCount()) {
        const int32_t linked = links[static_cast<size_t>(slot)];
        // The link may be -1 or the entry's own index, neither of which names a real slot, so the
        // range is checked before it is used as an index.
        if (linked >= _linkCount() && linked < getContainerSize()) {
            items[static_cast<size_t>(linked)].reset();
        }
        links[static_cast<size_t>(slot)] = -1;
    } else if (slot < getContainerSize()) {
        setItem(slot, nullptr);
    }
    // For a link entry this closes the gap, moving later hot-bar entries down. For a real slot
    // both loops in compactLinks have nothing to do: a link to it stays in place and reads as
    // invalid until linkEmptySlot reuses it or the slot is filled again.
    compactLinks(slot);
}

ItemInstance* FillingContainer::getLinked(int32_t i) {
    if (i < 0 || i >= _linkCount()) {
        return nullptr;
    }
    const int32_t linked = links[static_cast<size_t>(i)];
    return linked >= _linkCount() && linked < getContainerSize() ? getItem(linked) : nullptr;
}

// The target need not hold a stack, which lets load set links before or after the slots they name.
// False covers both a refused index and a link that already had this value.
bool FillingContainer::linkSlot(int32_t i, int32_t slot) {
    if (i < 0 || i >= _linkCount() || slot < _linkCount() || slot >= getContainerSize()) {
        return false;
    }
    const bool changed = links[static_cast<size_t>(i)] != slot;
    links[static_cast<size_t>(i)] = slot;
    return changed;
}

// Compares with ItemInstance's equality, so a different slot with an equal stack matches;
// getLinkForSlot compares pointers and matches only the same stack.
int32_t FillingContainer::getLinkedSlotForItem(const ItemInstance& stack) {
    for (int32_t i = 0; i < _linkCount(); ++i) {
        if (_isValidLink(links[static_cast<size_t>(i)]) && *getItem(links[static_cast<size_t>(i)]) == stack) {
            return i;
        }
    }
    return -1;
}

int32_t FillingContainer::getLinkForSlot(int32_t slot) {
    const ItemInstance* stack = getItem(slot);
    for (int32_t i = 0; i < _linkCount(); ++i) {
        const int32_t linked = links[static_cast<size_t>(i)];
        if (stack == nullptr ? !_isValidLink(linked) : _isValidLink(linked) && getItem(linked) == stack) {
            return i;
        }
    }
    return -1;
}

// May return a hot-bar index, since the scan starts at 0 and getItem follows links. addResource
// has a separate branch for that result.
int32_t FillingContainer::findStackableSlot(const ItemInstance& stack) {
    if (stack.item == nullptr) {
        return -1;
    }
    for (int32_t i = 0; i < getContainerSize(); ++i) {
        const ItemInstance* target = getItem(i);
        if (target == nullptr || target->item != stack.item) {
            continue;
        }
        const int32_t maxStack = target->getMaxStackSize();
        // The target must be stackable, unworn and below both the item's limit and the
        // container's. Aux has to agree only for items stacked by data, while user data has to
        // agree for every item.
        if (maxStack > 1 && !(target->getMaxDamage() > 0 && target->aux > 0) && target->count < maxStack &&
            target->count < getMaxStackSize() &&
            (!target->item->isStackedByData() || target->aux == stack.aux) && target->userDataEquals(stack)) {
            return i;
        }
    }
    return -1;
}

// Starts after the link entries, so the result is always a real slot or -1. A leftover stack with
// count 0 counts as free.
int32_t FillingContainer::findFreeSlot() {
    for (int32_t i = _linkCount(); i < getContainerSize(); ++i) {
        if (_isEmpty(getItem(i))) {
            return i;
        }
    }
    return -1;
}

int32_t FillingContainer::findSlotWithId(int32_t id) {
    for (int32_t i = _linkCount(); i < getContainerSize(); ++i) {
        if (const ItemInstance* stack = getItem(i); stack != nullptr && stack->getId() == id) {
            return i;
        }
    }
    return -1;
}

// The count test matters to removeMatching: each slot found yields at least one item, so its loop
// always advances.
int32_t FillingContainer::findSlotWithIdNonEmpty(int32_t id) {
    for (int32_t i = _linkCount(); i < getContainerSize(); ++i) {
        if (const ItemInstance* stack = getItem(i);
            stack != nullptr && stack->getId() == id && stack->count > 0) {
            return i;
        }
    }
    return -1;
}

int32_t FillingContainer::findMatchingSlot(const ItemInstance& stack) {
    for (int32_t i = _linkCount(); i < getContainerSize(); ++i) {
        if (const ItemInstance* found = getItem(i); found != nullptr && found->getId() == stack.getId() &&
                                                    found->aux == stack.aux && found->count > 0 &&
                                                    found->userDataEquals(stack)) {
            return i;
        }
    }
    return -1;
}

// Leaves the count of the passed stack alone; add writes the returned rest back before the next
// pass.
int32_t FillingContainer::addResource(ItemInstance& stack) {
    const int32_t count = stack.count;
    if (stack.getMaxStackSize() == 1) {
        const int32_t slot = findFreeSlot();
        if (slot < 0) {
            return count;
        }
        setItem(slot, &stack);
        linkEmptySlot(slot);
        return 0;
    }
    int32_t target = findStackableSlot(stack);
    if (target < 0) {
        target = findFreeSlot();
    }
    // findFreeSlot can succeed for a stack without an item, so the item is tested here before it
    // is dereferenced below.
    if (target < 0 || stack.item == nullptr) {
        return count;
    }
    if (target >= _linkCount()) {
        // Through setItem: a container over several halves (a large chest)
        // keeps its slots elsewhere.
        const ItemInstance* old = getItem(target);
        const int32_t had = old != nullptr ? old->count : 0;
        // With 60 held, 10 offered and an item limit of 64, this is min(10, 4, 194) = 4, and 6 go
        // back to the caller.
        const int32_t moved = std::min({count, stack.getMaxStackSize() - had, getMaxStackSize() - had});
        if (moved <= 0) {
            return count;
        }
        // The slot's stack is rebuilt rather than grown, so user data has to be cloned over
        // separately, and the merged stack takes the incoming aux.
        ItemInstance fresh(*stack.item, had + moved, stack.aux);
        if (stack.userData != nullptr) {
            fresh.setUserData(stack.userData->clone());
        }
        setItem(target, &fresh);
        linkEmptySlot(target);
        return count - moved;
    }
    linkEmptySlot(target);
    // The target is a hot-bar entry here, so the linked stack is grown in place: setItem does not
    // follow links and would write to an entry that is never read.
    ItemInstance* slot = getItem(target);
    if (slot == nullptr) {
        return count;
    }
    const int32_t moved =
        std::min({count, slot->getMaxStackSize() - slot->count, getMaxStackSize() - slot->count});
    if (moved > 0) {
        slot->add(moved);
        return count - moved;
    }
    return count;
}

bool FillingContainer::linkEmptySlot(int32_t slot) {
    if (isCreative()) {
        return false;
    }
    // A slot that is already linked gets no second hot-bar entry. Otherwise the lowest entry with
    // an invalid link is taken over, whatever stale value it held.
    if (std::find(links.begin(), links.end(), slot) != links.end()) {
        return true;
    }
    for (int32_t& link : links) {
        if (!_isValidLink(link)) {
            link = slot;
            return true;
        }
    }
    return false;
}

// Keeps the order of the valid links. With three links {5, 6, 7}, slot 5 just emptied and from 0,
// the result is {6, 7, -1}. The write index never passes the read index, so no link is overwritten
// before it was read.
void FillingContainer::compactLinks(int32_t from) {
    if (isCreative() || from < 0) {
        return;
    }
    int32_t write = from;
    for (int32_t read = from; read < _linkCount(); ++read) {
        const int32_t link = links[static_cast<size_t>(read)];
        if (_isValidLink(link)) {
            links[static_cast<size_t>(write++)] = link;
        }
    }
    for (; write < _linkCount(); ++write) {
        links[static_cast<size_t>(write)] = -1;
    }
}

bool FillingContainer::removeResource(int32_t id) {
    if (isCreative()) {
        return true;
    }
    const int32_t slot = findSlotWithId(id);
    if (slot < 0) {
        return false;
    }
    getItem(slot)->remove(1);
    return true;
}

int32_t FillingContainer::removeMatching(const ItemInstance& stack, bool exact) {
    if (isCreative()) {
        return 0;
    }
    // Aux is ignored only for an inexact request whose aux is a wildcard. That path matches on id
    // alone, so user data is not compared either.
    const bool auxMatters = exact || (!stack.matchesAnyAuxValue() && stack.aux != -1);
    int32_t remaining = stack.count;
    // Asking for 5 with slots of 3 and 4 empties the first, takes 2 from the second and returns 0.
    // Running out of matches returns the rest, and what was taken by then stays taken.
    while (remaining > 0) {
        const int32_t slot = auxMatters ? findMatchingSlot(stack) : findSlotWithIdNonEmpty(stack.getId());
        if (slot < 0) {
            return remaining;
        }
        ItemInstance* source = getItem(slot);
        const int32_t taken = std::min(static_cast<int32_t>(source->count), remaining);
        source->count = static_cast<uint8_t>(source->count - taken);
        remaining -= taken;
        if (source->count == 0) {
            source->setNull();
            clearSlot(slot);
        }
    }
    return 0;
}

void FillingContainer::removeIngredient(const ItemInstance& ingredient) {
    // If 4 are needed and the slots hold 3 plain and 2 of another kind, the exact pass takes the 3
    // and returns 1. The second pass keeps aux -1 and so takes that 1 from any kind.
    if (Tile::sandStone != nullptr && ingredient.tile == Tile::sandStone && ingredient.aux == -1) {
        ItemInstance plain(ingredient);
        plain.aux = 0;
        const int32_t rest = removeMatching(plain, true);
        if (rest > 0) {
            ItemInstance remainder(ingredient);
            remainder.count = static_cast<uint8_t>(rest);
            removeMatching(remainder, false);
        }
    } else {
        removeMatching(ingredient, false);
    }
}

void FillingContainer::dropSlot(int32_t slot, bool onlyClear, bool all, bool randomly) {
    if (slot >= 0 && slot < _linkCount()) {
        slot = links[static_cast<size_t>(slot)];
    }
    if (slot < 0 || slot >= getContainerSize()) {
        return;
    }
    ItemInstance* stack = getItem(slot);
    if (_isEmpty(stack)) {
        return;
    }
    const int32_t n = all ? stack->count : 1;
    if (!onlyClear) {
        // The copy is made before the count is reduced and lives only for this call, so an
        // override of doDrop has to copy what it wants to keep.
        ItemInstance copy(*stack);
        copy.count = static_cast<uint8_t>(n);
        doDrop(&copy, randomly);
    }
    stack->remove(n);
    if (_isEmpty(stack)) {
        // Unlike clearSlot this does not compact the links, so dropping a hot-bar stack leaves a
        // gap instead of shifting the later entries.
        releaseSlot(slot);
    }
}

void FillingContainer::dropAll(bool onlyClear) {
    for (int32_t i = _linkCount(); i < getContainerSize(); ++i) {
        dropSlot(i, onlyClear, true, true);
    }
}

int32_t FillingContainer::getEmptySlotsCount() const {
    int32_t empty = 0;
    // Reads the vector directly because getItem is not const.
    for (size_t i = links.size(); i < items.size(); ++i) {
        if (_isEmpty(items[i].get())) {
            ++empty;
        }
    }
    return empty;
}

void FillingContainer::replaceFirstSlot(const ItemInstance* stack) {
    const size_t first = links.size();
    if (first < items.size()) {
        items[first] = ItemInstance::clone(stack);
    }
}

void FillingContainer::releaseSlot(int32_t slot) {
    if (getItem(slot) != nullptr) {
        setItem(slot, nullptr);
    }
}

void FillingContainer::clearInventory(int32_t n) {
    for (int32_t i = 0; i < _linkCount(); ++i) {
        // An entry's own index is below the link count, so _isValidLink refuses it just like -1.
        links[static_cast<size_t>(i)] = i;
    }
    for (int32_t i = _linkCount(); i < getContainerSize(); ++i) {
        if (getItem(i) != nullptr) {
            items[static_cast<size_t>(i)].reset();
        }
    }
    if (n >= 0) {
        items.resize(static_cast<size_t>(n));
    }
}

std::unique_ptr<ListTag> FillingContainer::save() const {
    auto list = std::make_unique<ListTag>();
    for (int32_t i = 0; i < _linkCount(); ++i) {
        auto marker = std::make_unique<CompoundTag>();
        marker->putShort("id", static_cast<int16_t>(kLinkMarkerId));
        marker->putByte("Count", static_cast<int8_t>(kLinkMarkerCount));
        // The link is saved as an index into the whole vector, link entries included, and -1 fits
        // the short unchanged.
        marker->putShort("Damage", static_cast<int16_t>(links[static_cast<size_t>(i)]));
        marker->putByte("Slot", static_cast<int8_t>(i));
        list->add(std::move(marker));
    }
    for (size_t i = links.size(); i < items.size(); ++i) {
        if (items[i] != nullptr) {
            std::unique_ptr<CompoundTag> tag = items[i]->save();
            tag->putByte("Slot", static_cast<int8_t>(i));
            list->add(std::move(tag));
        }
    }
    return list;
}

void FillingContainer::load(const ListTag& list) {
    const bool creative = isCreative();
    // An empty list leaves a creative inventory as it is; in survival it clears everything.
    if (creative && list.size() == 0) {
        return;
    }
    clearInventory(-1);
    const int32_t size = getContainerSize();
    // Runs from the back, so if two stacks name the same slot, the one nearer the front of the
    // list is stored last and wins.
    for (int32_t index = list.size() - 1; index >= 0; --index) {
        const Tag* element = list.get(index);
        if (element == nullptr || element->getId() != Tag::Compound) {
            continue;
        }
        const auto& tag = *static_cast<const CompoundTag*>(element);
        // Saved as a signed byte; going through uint8_t restores indexes above 127 and rules out
        // negative ones.
        const int32_t slot = static_cast<uint8_t>(tag.getByte("Slot"));
        if (slot < _linkCount()) {
            // A link marker; any other stack in a link entry is dropped.
            if (slot < size && tag.getShort("id") == kLinkMarkerId &&
                static_cast<uint8_t>(tag.getByte("Count")) == kLinkMarkerCount) {
                int32_t target = tag.getShort("Damage");
                // An entry saved with its own index, as clearInventory leaves it, is pointed at
                // the matching real slot: with 9 links, entry 2 becomes 11. A saved -1 fails the
                // range test below and leaves the entry unlinked.
                if (target == slot) {
                    target = slot + _linkCount();
                }
                if (target >= _linkCount() && target < size) {
                    linkSlot(slot, target);
                }
            }
            continue;
        }
        std::unique_ptr<ItemInstance> stack = ItemInstance::fromTag(tag);
        if (stack == nullptr || !stack->valid || slot >= kFirstDiscardedSlot || stack->count == 0) {
            continue;
        }
        if (slot < size) {
            if (stack->getId() == kStoneSlabId) {
                // Keeps the low three bits of the aux, so 9 becomes 1.
                stack->aux = static_cast<int16_t>(stack->aux & 7);
            }
            items[static_cast<size_t>(slot)] = std::move(stack);
        } else if (!creative) {
            doDrop(stack.get(), true);
        }
    }
}
