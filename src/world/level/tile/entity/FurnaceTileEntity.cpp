/*
 * Runs the smelting cycle of a furnace over three owned stacks. On each tick the fire burns down,
 * fuel is taken if it is out and canBurn allows, and the input cooks until burn turns one item
 * into its result. The client side only counts the fire down; fuel, cooking and tile changes
 * belong to the other side. Changes to the stacks mark slotChanged, while changed asks for the
 * record to be saved again.
 */
#include "world/level/tile/entity/FurnaceTileEntity.h"

#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "world/item/crafting/FurnaceRecipes.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/tile/FurnaceTile.h"

#include <algorithm>

namespace {

constexpr int32_t kStick = 280;
constexpr int32_t kCoal = 263;
constexpr int32_t kSapling = 6;
constexpr int32_t kCoalBlock = 173;
constexpr int32_t kBlazeRod = 369;
constexpr int32_t kBoat = 333;

bool holds(const std::unique_ptr<ItemInstance>& slot) {
    return slot != nullptr && !slot->isNull();
}

} // namespace

FurnaceTileEntity::FurnaceTileEntity(const TilePos& pos) : TileEntity(kType, pos) {}

void FurnaceTileEntity::load(const CompoundTag& tag) {
    TileEntity::load(tag);
    // Emptied first, so a slot missing from the list ends up empty rather than keeping its old
    // stack.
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
        const int32_t slot = entry.contains("Slot", Tag::Byte)
                                 ? static_cast<int32_t>(static_cast<uint8_t>(entry.getByte("Slot")))
                                 : 0;
        if (slot < kSlots) {
            items[static_cast<size_t>(slot)] = ItemInstance::fromTag(entry);
        }
    }
    burnTime = tag.contains("BurnTime", Tag::Short) ? tag.getShort("BurnTime") : 0;
    cookTime = tag.contains("CookTime", Tag::Short) ? tag.getShort("CookTime") : 0;
    burnDuration = tag.contains("BurnDuration", Tag::Short) ? tag.getShort("BurnDuration") : 0;
}

bool FurnaceTileEntity::save(CompoundTag& tag) const {
    if (!TileEntity::save(tag)) {
        return false;
    }
    // The longest fire getBurnDuration gives, 20000 ticks, fits in a short.
    tag.putShort("BurnTime", static_cast<int16_t>(burnTime));
    tag.putShort("CookTime", static_cast<int16_t>(cookTime));
    tag.putShort("BurnDuration", static_cast<int16_t>(burnDuration));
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

void FurnaceTileEntity::tick(TileSource& region) {
    TileEntity::tick(region);
    // Read before the countdown, so a fire that runs out and is refuelled in the same tick counts
    // as lit throughout and the tile is not switched.
    const bool wasLit = burnTime > 0;
    if (burnTime > 0) {
        --burnTime;
    }
    if (region.level->isClientSide()) {
        return;
    }
    bool dirty = false;
    // Fuel is spent only when something can be smelted. If there is none, both burn values become
    // 0.
    if (burnTime == 0 && canBurn()) {
        ItemInstance* fuel = getItem(kFuel);
        burnTime = burnDuration = getBurnDuration(fuel);
        if (burnTime > 0) {
            dirty = true;
            if (fuel != nullptr) {
                // Copied before useAsFuel, which may leave the stack empty.
                lastFuel = *fuel;
                lastFuel.count = 1;
                fuel->useAsFuel();
                if (fuel->isNull()) {
                    items[kFuel].reset();
                }
                slotChanged[kFuel] = true;
            }
        }
    }
    if (burnTime > 0 && canBurn()) {
        // Cooking starts in the tick that takes the fuel, so coal's 1600 ticks smelt 8 items. A
        // stick gives 100, half an item; a second stick carries on the progress, but without one
        // cookTime falls back to 0.
        if (++cookTime == kCookTicks) {
            cookTime = 0;
            burn();
            dirty = true;
        }
    } else {
        cookTime = 0;
    }
    if (wasLit != (burnTime > 0)) {
        FurnaceTile::setLit(burnTime > 0, region, pos.x, pos.y, pos.z);
        changed = true;
    } else if (dirty) {
        changed = true;
    }
}

void FurnaceTileEntity::setRemoved() {
    if (!switchingTile) {
        TileEntity::setRemoved();
    }
}

ItemInstance* FurnaceTileEntity::getItem(int32_t slot) {
    if (slot < 0 || slot >= kSlots) {
        return nullptr;
    }
    std::unique_ptr<ItemInstance>& held = items[static_cast<size_t>(slot)];
    return holds(held) ? held.get() : nullptr;
}

void FurnaceTileEntity::setItem(int32_t slot, ItemInstance* stack) {
    if (slot < 0 || slot >= kSlots) {
        return;
    }
    std::unique_ptr<ItemInstance>& held = items[static_cast<size_t>(slot)];
    // The slot gets its own copy, so the caller's stack is not touched by the limit below: a count
    // of 80 is stored as 64.
    held = stack != nullptr && !stack->isNull() ? std::make_unique<ItemInstance>(*stack) : nullptr;
    if (held != nullptr && held->count > getMaxStackSize()) {
        held->count = static_cast<uint8_t>(getMaxStackSize());
    }
    changed = true;
    slotChanged[static_cast<size_t>(slot)] = true;
}

void FurnaceTileEntity::removeItem(int32_t slot, int32_t count) {
    ItemInstance* stack = getItem(slot);
    if (stack == nullptr) {
        return;
    }
    // Asking for as many as the stack holds, or more, empties the slot. The slot is in range here,
    // since getItem returned a stack.
    if (count < stack->count) {
        stack->remove(count);
    } else {
        items[static_cast<size_t>(slot)].reset();
    }
    // The record must be saved again.
    changed = true;
    slotChanged[static_cast<size_t>(slot)] = true;
}

bool FurnaceTileEntity::canBurn() const {
    const ItemInstance* input = items[kInput].get();
    if (input == nullptr || input->isNull()) {
        return false;
    }
    const ItemInstance result = FurnaceRecipes::getInstance().getResult(*input);
    if (result.isNull()) {
        return false;
    }
    const ItemInstance* out = items[kResult].get();
    if (out == nullptr || out->isNull()) {
        return true;
    }
    // The item and its aux must both match, as the result is added to the stack already there.
    if (out->getId() != result.getId() || out->aux != result.aux) {
        return false;
    }
    if (out->count < 64 && out->count < out->getMaxStackSize()) {
        return true;
    }
    return out->count < result.getMaxStackSize();
}

void FurnaceTileEntity::burn() {
    if (!canBurn()) {
        return;
    }
    // The result is looked up before the input shrinks, because the last input item may be the one
    // used.
    const ItemInstance result = FurnaceRecipes::getInstance().getResult(*items[kInput]);
    std::unique_ptr<ItemInstance>& out = items[kResult];
    // Comparing ids is enough here, since canBurn has already refused a differing aux.
    if (holds(out) && out->getId() == result.getId()) {
        out->add(1);
    } else {
        out = std::make_unique<ItemInstance>(result);
    }
    items[kInput]->remove(1);
    if (items[kInput]->isNull()) {
        items[kInput].reset();
    }
    slotChanged[kResult] = true;
    slotChanged[kInput] = true;
}

int32_t FurnaceTileEntity::getBurnDuration(const ItemInstance* stack) {
    if (stack == nullptr || stack->isNull()) {
        return 0;
    }
    const int32_t id = stack->getId();
    if (id >= 0 && id < Tile::kTileCount) {
        const Tile* tile = Tile::tiles[static_cast<size_t>(id)];
        // Any tile of wood material burns 300 ticks, and this is decided before the switch. Ids
        // outside the tile table go straight to the switch.
        if (tile != nullptr && tile->material == Material::wood) {
            return 300;
        }
    }
    switch (id) {
    case kStick: return 100;
    case kCoal: return 1600;
    // All buckets share one id, so the aux tells the lava bucket from those that do not burn.
    case ItemInstance::kBucketId: return stack->aux == ItemInstance::kLavaBucketAux ? 20000 : 0;
    case kSapling: return 100;
    case kCoalBlock: return 16000;
    case kBlazeRod: return 2400;
    case 261: // bow
    case 281: // bowl
    case 269: // wooden shovel
    case 290: // wooden hoe
    case 270: // wooden pickaxe
    case 271: // wooden axe
    case 268: // wooden sword
        return 200;
    case kBoat: return 1200;
    default: return 0;
    }
}
