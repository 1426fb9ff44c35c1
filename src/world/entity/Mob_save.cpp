// A mob's keys in the entity's saved compound.

#include "world/entity/Mob.h"

#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "world/effect/ActiveMobEffect.h"
#include "world/effect/MobEffect.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/MobAttributeTable.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/ai/attributes/SharedModifiers.h"

#include <algorithm>

void Mob::addAdditionalSaveData(CompoundTag& tag) {
    auto armorList = std::make_unique<ListTag>();
    for (const ItemInstance& piece : armor) {
        armorList->add(piece.save());
    }
    tag.put("Armor", std::move(armorList));
    tag.putShort("HurtTime", static_cast<int16_t>(hurtTime));
    tag.putShort("DeathTime", static_cast<int16_t>(deathTime));
    tag.putShort("AttackTime", static_cast<int16_t>(attackTime));
    tag.putByte("CanPickUpLoot", canPickUpLoot ? 1 : 0);
    tag.putByte("Persistent", persistent ? 1 : 0);
    tag.putInt64("TargetID", target);
    tag.put("Attributes", attributes->save());
    if (effectsPresent) {
        auto effects = std::make_unique<ListTag>();
        for (const std::unique_ptr<ActiveMobEffect>& effect : activeEffects) {
            if (effect != nullptr) {
                effects->add(effect->save());
            }
        }
        tag.put("ActiveEffects", std::move(effects));
    }
    if (usesGoalAi()) {
        tag.putFloat("BodyRot", yBodyRot);
    }
}

void Mob::readAdditionalSaveData(const CompoundTag& tag) {
    for (AttributeInstance& instance : attributes->instances) {
        instance.resetToDefaultValue();
    }
    if (tag.contains("Health")) {
        AttributeInstance& health = getAttribute(SharedAttributes::health);
        health.addBuff(InstantaneousAttributeBuff(
            static_cast<float>(tag.getShort("Health")) - health.getCurrentValue(), kBuffSilent));
    }
    if (tag.contains("Armor", Tag::List)) {
        const ListTag& list = tag.getList("Armor");
        for (int32_t slot = 0; slot < kArmorSlots && slot < list.size(); ++slot) {
            const Tag* element = list.get(slot);
            if (element->getId() == Tag::Compound) {
                armor[static_cast<size_t>(slot)].load(static_cast<const CompoundTag&>(*element));
            }
        }
    }
    hurtTime = tag.getShort("HurtTime");
    deathTime = tag.getShort("DeathTime");
    attackTime = tag.getShort("AttackTime");
    canPickUpLoot = tag.getByte("CanPickUpLoot") != 0;
    persistent = tag.getByte("Persistent") != 0;
    target = tag.getInt64("TargetID");
    if (tag.contains("Attributes", Tag::List)) {
        attributes->load(tag.getList("Attributes"));
    }
    // Neither the sprint nor its boost is saved, but a speed saved mid-sprint
    // holds the boost: taking it off recalculates the speed without it.
    getAttribute(SharedAttributes::movementSpeed).removeModifier(SharedModifiers::sprintingSpeedBoost);
    // Putting an effect's modifiers back recalculates the health from its
    // default, so a mob healed past its normal maximum under a health boost
    // would lose what the boost let it keep: the health read is restored
    // afterwards, within the range the effects give back.
    AttributeInstance& health = getAttribute(SharedAttributes::health);
    const float savedHealth = health.getCurrentValue();
    if (tag.contains("ActiveEffects", Tag::List)) {
        const ListTag& list = tag.getList("ActiveEffects");
        for (int32_t i = 0; i < list.size(); ++i) {
            const Tag* element = list.get(i);
            if (element->getId() != Tag::Compound) {
                continue;
            }
            // An unknown effect loads as id 0, which addEffect refuses.
            const ActiveMobEffect effect = ActiveMobEffect::load(static_cast<const CompoundTag&>(*element));
            if (effect.id != 0) {
                addEffect(effect);
            }
        }
        if (!health.isNull()) {
            health.setCurrentValue(std::clamp(savedHealth, health.getMinValue(), health.getMaxValue()));
        }
    }
    if (usesGoalAi()) {
        yBodyRot = yBodyRotO = tag.getFloat("BodyRot");
    }
}
