/*
 * Splashes a potion over the mobs and players around the impact. The potion's id lives in the
 * synchronised entity data and is looked up only on impact, when its effect sets the splash's
 * colour. The host then applies the effect, weakened by distance, and removes the projectile.
 */
#include "world/entity/projectile/ThrownPotion.h"

#include "Core/Math/HitResult.h"
#include "nbt/CompoundTag.h"
#include "world/effect/ActiveMobEffect.h"
#include "world/effect/MobEffect.h"
#include "world/entity/Mob.h"
#include "world/entity/player/Player.h"
#include "world/entity/projectile/OwnerLookup.h"
#include "world/item/alchemy/Potion.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"

#include <cmath>
#include <memory>
#include <vector>

ThrownPotion::ThrownPotion(TileSource& region) : Throwable(region) {
    rendererId = 31;
    entityData.define<int16_t>(kDataPotion, 0);
}

ThrownPotion::ThrownPotion(Mob& thrower, int16_t potionId) : Throwable(thrower) {
    rendererId = 31;
    entityData.define<int16_t>(kDataPotion, potionId);
}

void ThrownPotion::onHit(const HitResult& hit) {
    // An id that names no potion (from a save or a peer) reads as water:
    // a plain splash that affects nobody.
    const Potion* potion = Potion::getPotion(getPotionId());
    const int32_t effectId = potion != nullptr ? potion->getEffectId() : 0;
    const MobEffect* effect = MobEffect::getById(effectId);
    const int32_t color = effect != nullptr ? effect->getColor() : kPlainColor;
    const bool instant = effect != nullptr && effect->isInstantaneous();
    level->broadcastPotionSplash(hit.pos, color, instant);
    if (level->isClientSide()) {
        return;
    }
    // An effect id above 0 can only have come from a potion that was found, so potion is not null
    // inside this block.
    if (effectId > 0 && effect != nullptr) {
        // A splash lasts three quarters of the potion's duration: 3600 ticks become 2700, before
        // distance shortens it.
        const int32_t duration = static_cast<int32_t>(static_cast<float>(potion->getDuration()) * 0.75f);
        const int32_t amplifier = potion->getAmplifier();
        Entity* thrower = findOwnerEntity(*this, owner);
        // The mobs of the potion's region in the box, and the players of its
        // dimension there (players live outside the chunks' lists).
        const AABB box = bb.grow(Vec3(4.0f, 2.0f, 4.0f));
        std::vector<Entity*> near = region->getEntitiesOfType(kEntityTypeMob, box);
        for (const std::unique_ptr<Player>& player : level->players) {
            if (player->getDimensionId() == dimensionId && player->intersects(box)) {
                near.push_back(player.get());
            }
        }
        for (Entity* entity : near) {
            auto* mob = dynamic_cast<Mob*>(entity);
            if (mob == nullptr) {
                continue;
            }
            const float distanceSqr = pos.distanceToSqr(mob->pos);
            // The box is only a coarse search; this keeps to 4 blocks around the projectile,
            // beyond which the scale below would turn negative.
            if (distanceSqr >= 16.0f) {
                continue;
            }
            // The mob struck directly gets the full effect; others lose a quarter per block, so
            // 0.75 at 1 block and 0.5 at 2.
            const float scale = mob == hit.entity ? 1.0f : 1.0f - std::sqrt(distanceSqr) * 0.25f;
            if (effect->isInstantaneous()) {
                // Instant effects have no duration to shorten, so the scale is passed on to the
                // effect. The thrower may be null here.
                effect->applyInstantaneousEffect(this, thrower, *mob, amplifier, scale);
                continue;
            }
            const int32_t ticks = static_cast<int32_t>(static_cast<float>(duration) * scale + 0.5f);
            // Of 2700 ticks, a mob 2 blocks away gets 1350. Remnants of 20 ticks or fewer are
            // dropped: 100 ticks at 3.5 blocks leave 13, so nothing is added.
            if (ticks > 20) {
                mob->addEffect(ActiveMobEffect(effectId, ticks, amplifier, false, true));
            }
        }
    }
    remove();
}

void ThrownPotion::readAdditionalSaveData(const CompoundTag& tag) {
    Throwable::readAdditionalSaveData(tag);
    // Replaces the 0 that the loading constructor defined for this item.
    entityData.set<int16_t>(kDataPotion, tag.getShort("PotionId"));
}

void ThrownPotion::addAdditionalSaveData(CompoundTag& tag) {
    Throwable::addAdditionalSaveData(tag);
    tag.putShort("PotionId", getPotionId());
}
