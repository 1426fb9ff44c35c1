/*
 * Gives armed monsters their equipment and carries the held item through saving and loading. After
 * the base class has finished its own setup, postInit calls the equipForSpawn hook, from which a
 * derived kind can use the random armour and enchanting helpers here. Those helpers draw from the
 * monster's own random generator and scale their chances by the level's difficulty.
 */
#include "world/entity/monster/HumanoidMonster.h"

#include "nbt/CompoundTag.h"
#include "world/item/ArmorItem.h"
#include "world/item/enchanting/EnchantHelper.h"
#include "world/item/enchanting/ItemEnchantSet.h"
#include "world/level/Level.h"

namespace {

constexpr int32_t kArmorTiers = 3;

} // namespace

void HumanoidMonster::setEquippedSlot(int32_t slot, const ItemInstance& item) {
    if (slot >= 0 && slot < kArmorSlots) {
        setArmor(slot, &item);
    }
}

void HumanoidMonster::setEquippedSlot(int32_t slot, int32_t itemId, int32_t aux) {
    // Goes through the virtual overload above, so the slot check and any derived override apply
    // here too.
    setEquippedSlot(slot, ItemInstance(itemId, 1, aux));
}

void HumanoidMonster::addAdditionalSaveData(CompoundTag& tag) {
    Monster::addAdditionalSaveData(tag);
    if (!itemInHand.isNull()) {
        tag.putCompound("ItemInHand", itemInHand.save());
    }
}

void HumanoidMonster::readAdditionalSaveData(const CompoundTag& tag) {
    Monster::readAdditionalSaveData(tag);
    const CompoundTag& hand = tag.getCompound("ItemInHand");
    // An empty compound leaves the current item alone. It pairs with the save above, which writes
    // no tag for an empty hand.
    if (!hand.isEmpty()) {
        itemInHand.load(hand);
    }
}

void HumanoidMonster::postInit() {
    Monster::postInit();
    equipForSpawn();
}

const ItemInstance* HumanoidMonster::getCarriedItem() const {
    return itemInHand.isNull() ? nullptr : &itemInHand;
}

int32_t HumanoidMonster::getExperienceReward() const {
    if (lastHurtByPlayerTime <= 0) {
        return 0;
    }
    int32_t reward = isBaby() ? 12 : 5;
    const int32_t pieces = getArmorCount();
    for (int32_t i = 0; i < pieces; ++i) {
        // Each piece has its own draw: an adult with four pieces gives 9 to 13, a baby 16 to 20.
        reward += 1 + static_cast<int32_t>(getSharedRandom()._genRandInt32() & 1u);
    }
    return reward;
}

void HumanoidMonster::_equipRandomArmor() {
    const int32_t difficulty = level->getDifficulty();
    const float factor = level->getLocalDifficultyFactor(getDimensionId());
    if (random.nextFloat() >= 0.15f * factor) {
        return;
    }
    // Starts at 0 or 1 and may rise three times at 9.5% each, so the tier is 0 to 4 and is shared
    // by all pieces.
    int32_t tier = static_cast<int32_t>(random._genRandInt32() & 1u);
    for (int32_t i = 0; i < kArmorTiers; ++i) {
        if (random.nextFloat() < 0.095f) {
            ++tier;
        }
    }
    const float enchantChance = difficulty >= 2 ? 0.5f * factor : 0.0f;
    const float stopChance = difficulty == 3 ? 0.1f : 0.25f;
    for (int32_t slot = 0; slot < kArmorSlots; ++slot) {
        // May stop before slots 0, 1 and 2, so even a monster that passed the first draw can end
        // up bare. All four slots are reached with chance 0.73 on hard (0.9 cubed) and 0.42
        // otherwise.
        if (slot < 3 && random.nextFloat() < stopChance) {
            return;
        }
        const Item* piece = ArmorItem::getArmorForSlot(slot, tier);
        if (piece == nullptr) {
            continue;
        }
        const ItemInstance stack(*piece, 1, 0);
        setArmor(slot, &stack);
        if (random.nextFloat() < enchantChance) {
            // Enchants the stack held in the armour slot, since changing the local one after
            // setArmor would come too late.
            _enchant(armor[static_cast<size_t>(slot)]);
        }
    }
}

void HumanoidMonster::_enchantCarriedItem() {
    if (itemInHand.isNull()) {
        return;
    }
    const float chance = level->getDifficulty() >= 2 ? 0.25f : 0.0f;
    const float factor = level->getLocalDifficultyFactor(getDimensionId());
    if (random.nextFloat() < chance * factor) {
        _enchant(itemInHand);
    }
}

void HumanoidMonster::_enchant(ItemInstance& stack) {
    // The remainder is 0 to 16, so the cost is 5 to 21.
    const int32_t cost = 5 + static_cast<int32_t>(random._genRandInt32() % 17u);
    EnchantHelper::enchantItem(stack, cost);
}
