/*
 * Runs the brewing countdown and holds the four slots. Each tick asks canBrew, then starts,
 * continues, abandons or finishes the brew, with doBrew changing the items at the end. Edits to
 * the slots and the end of a brew raise the changed flag, and onChanged turns the bottle slots
 * into the tile's data. A slot may hold null or an empty stack, and holds treats the two alike.
 */
#include "world/level/tile/entity/BrewingStandTileEntity.h"

#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "world/item/alchemy/BrewingTable.h"
#include "world/level/TileSource.h"

namespace {

constexpr TileID kBrewingStand = 117;

bool holds(const std::unique_ptr<ItemInstance>& slot) {
    return slot != nullptr && !slot->isNull();
}

} // namespace

BrewingStandTileEntity::BrewingStandTileEntity(const TilePos& pos) : TileEntity(kType, pos) {}

void BrewingStandTileEntity::load(const CompoundTag& tag) {
    TileEntity::load(tag);
    // Cleared first because save leaves empty slots out of the list; a slot without an entry must
    // not keep its former stack.
    for (std::unique_ptr<ItemInstance>& slot : items) {
        slot.reset();
    }
    const ListTag& list = tag.getList("Items");
    for (int32_t i = 0; i < list.size(); ++i) {
        const Tag* element = list.get(i);
        if (element == nullptr || element->getId() != Tag::Compound) {
            continue;
        }
        const auto& entry = static_cast<const CompoundTag&>(*element);
        // An entry without a slot number goes to slot 0. Numbers outside 0 to 3 are skipped, and a
        // later entry for the same slot replaces the earlier one.
        const int32_t slot = entry.contains("Slot", Tag::Byte) ? entry.getByte("Slot") : 0;
        if (slot >= 0 && slot < kSlots) {
            items[static_cast<size_t>(slot)] = ItemInstance::fromTag(entry);
        }
    }
    brewTime = tag.contains("CookTime", Tag::Short) ? tag.getShort("CookTime") : 0;
}

bool BrewingStandTileEntity::save(CompoundTag& tag) const {
    if (!TileEntity::save(tag)) {
        return false;
    }
    // The count never exceeds kBrewTicks when set by tick, so it fits a short.
    tag.putShort("CookTime", static_cast<int16_t>(brewTime));
    auto list = std::make_unique<ListTag>();
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        if (!holds(items[static_cast<size_t>(slot)])) {
            continue;
        }
        std::unique_ptr<CompoundTag> entry = items[static_cast<size_t>(slot)]->save();
        entry->putByte("Slot", static_cast<int8_t>(slot));
        list->add(std::move(entry));
    }
    tag.put("Items", std::move(list));
    return true;
}

void BrewingStandTileEntity::tick(TileSource& region) {
    // Makes isFinished true just from the tick that completes a brew until the next one begins.
    brewed = false;
    const bool can = canBrew();
    const ItemInstance* ingredient = getItem(kIngredient);
    if (brewTime > 0) {
        // A brew started at 400 on one tick reaches 0 on the 400th tick after it. If canBrew fails
        // on that last tick the count still ends, but no item is changed.
        if (--brewTime == 0) {
            if (can) {
                doBrew();
            }
            // Raised after doBrew, which does not set the flag itself.
            changed = true;
        } else if (!can || ingredient == nullptr || ingredient->item != ingredientItem) {
            brewTime = 0;
            changed = true;
        }
    } else if (can) {
        brewTime = kBrewTicks;
        // The pointer cannot be null here: canBrew has just required a non-empty stack in the
        // ingredient slot, the same condition under which getItem returns one.
        ingredientItem = ingredient->item;
    }
    // Comes last so that a change flagged above is already set when the base tick runs.
    TileEntity::tick(region);
}

void BrewingStandTileEntity::onChanged(TileSource& region) {
    uint8_t data = 0;
    for (int32_t i = 0; i < 3; ++i) {
        // Bottles in slots 1 and 3 give bits 0 and 2, so data 5. The ingredient slot is not shown.
        if (holds(items[static_cast<size_t>(i) + 1])) {
            data = static_cast<uint8_t>(data | (1 << i));
        }
    }
    FullTile stand(kBrewingStand, data);
    region.setTileAndData(pos, stand, kUpdateListeners | kUpdatePassThrough);
}

ItemInstance* BrewingStandTileEntity::getItem(int32_t slot) {
    if (slot < 0 || slot >= kSlots) {
        return nullptr;
    }
    std::unique_ptr<ItemInstance>& held = items[static_cast<size_t>(slot)];
    // An empty stack reads as null, so callers need one test for both.
    return holds(held) ? held.get() : nullptr;
}

void BrewingStandTileEntity::setItem(int32_t slot, ItemInstance* stack) {
    if (slot < 0 || slot >= kSlots) {
        return;
    }
    std::unique_ptr<ItemInstance>& held = items[static_cast<size_t>(slot)];
    // Stores a copy, so the caller keeps its own stack. A null or empty stack clears the slot, and
    // a larger count is cut to 64 in the copy.
    held = stack != nullptr && !stack->isNull() ? std::make_unique<ItemInstance>(*stack) : nullptr;
    if (held != nullptr && held->count > getMaxStackSize()) {
        held->count = static_cast<uint8_t>(getMaxStackSize());
    }
    changed = true;
}

void BrewingStandTileEntity::removeItem(int32_t slot, int32_t count) {
    ItemInstance* stack = getItem(slot);
    if (stack == nullptr) {
        return;
    }
    // Asking for as many as the slot holds, or more, empties it: taking 5 from a stack of 3 leaves
    // null, not a negative count.
    if (count < stack->count) {
        stack->remove(count);
    } else {
        items[static_cast<size_t>(slot)].reset();
    }
    // The look and the record follow.
    changed = true;
}

std::string BrewingStandTileEntity::getName() const {
    // Shown through the language table by the screen.
    return "item.brewingStand.name";
}

bool BrewingStandTileEntity::canBrew() const {
    const ItemInstance* ingredient = items[kIngredient].get();
    if (ingredient == nullptr || ingredient->isNull() || ingredient->count == 0) {
        return false;
    }
    if (!BrewingTable::isIngredient(*ingredient) && !BrewingTable::isPotionIngredient(*ingredient)) {
        return false;
    }
    // One bottle that reacts is enough; the others may be empty or unaffected.
    for (int32_t slot = 1; slot < kSlots; ++slot) {
        const std::unique_ptr<ItemInstance>& bottle = items[static_cast<size_t>(slot)];
        if (holds(bottle) && (BrewingTable::hasContainerMix(*bottle, *ingredient) ||
                              BrewingTable::hasPotionMix(*bottle, *ingredient))) {
            return true;
        }
    }
    return false;
}

void BrewingStandTileEntity::doBrew() {
    // Dereferenced without a test, so call this only after canBrew has returned true, as tick
    // does.
    ItemInstance& ingredient = *items[kIngredient];
    for (int32_t slot = 1; slot < kSlots; ++slot) {
        std::unique_ptr<ItemInstance>& bottle = items[static_cast<size_t>(slot)];
        if (!holds(bottle)) {
            continue;
        }
        const ItemInstance mixed = BrewingTable::mix(ingredient, *bottle);
        // A bottle the mix leaves equal keeps its stack and count; a changed one becomes a single
        // item.
        if (!(mixed == *bottle)) {
            *bottle = mixed;
            bottle->count = 1;
        }
    }
    // The reset destroys the stack that ingredient refers to, so the reference must not be used
    // after this branch.
    if (ingredient.count <= 1) {
        items[kIngredient].reset();
    } else {
        ingredient.remove(1);
    }
    brewed = true;
}
