/*
 * Turns a fireball's first impact into a direct hit followed by a fiery explosion, and keeps the
 * blast's strength with the saved entity. Clients return early, so damage, blast and removal are
 * the host's.
 */
#include "world/entity/projectile/LargeFireball.h"

#include "Core/Math/HitResult.h"
#include "nbt/CompoundTag.h"
#include "world/level/Level.h"
#include "world/level/SavedRange.h"

LargeFireball::LargeFireball(TileSource& region) : Fireball(region) {
    rendererId = 37;
    explosionPower = 1;
}

LargeFireball::LargeFireball(Mob& shooter, float dx, float dy, float dz) : Fireball(shooter, dx, dy, dz) {
    rendererId = 37;
    explosionPower = 1;
}

void LargeFireball::onHit(const HitResult& hit) {
    if (level->isClientSide()) {
        return;
    }
    if (hit.type == HitResultType::ENTITY && hit.entity != nullptr) {
        _hurtVictim(*hit.entity, kDamage);
    }
    level->explode(*region, this, pos.x, pos.y, pos.z, static_cast<float>(explosionPower), true);
    remove();
}

void LargeFireball::addAdditionalSaveData(CompoundTag& tag) {
    Fireball::addAdditionalSaveData(tag);
    tag.putInt("ExplosionPower", explosionPower);
}

void LargeFireball::readAdditionalSaveData(const CompoundTag& tag) {
    Fireball::readAdditionalSaveData(tag);
    if (tag.contains("ExplosionPower", Tag::Int)) {
        // A saved 20 loads as 8 and a saved -3 as 0; without an int tag the constructor's 1 stays.
        explosionPower =
            SavedRange::clamp(tag.getInt("ExplosionPower"), 0, kMaxExplosionPower, "ExplosionPower");
    }
}
