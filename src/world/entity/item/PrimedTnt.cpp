/*
 * Moves a lit explosive and counts down its fuse. Each tick applies gravity, movement, drag and
 * bouncing before the fuse drops by one, so the blast happens at the position just reached. Only
 * the hosting side explodes it; a client keeps moving it and adding smoke.
 */
#include "world/entity/item/PrimedTnt.h"

#include "Core/Math/Mth.h"
#include "nbt/CompoundTag.h"
#include "util/Random.h"
#include "world/level/Level.h"
#include "world/level/ParticleType.h"

#include <cmath>
#include <numbers>

PrimedTnt::PrimedTnt(TileSource& region) : Entity(region, false) {
    rendererId = kRendererId;
    bbWidth = 0.98f;
    bbHeight = 0.98f;
    heightOffset = bbHeight * 0.5f;
    blocksBuilding = true;
    setPos(pos);
}

PrimedTnt::PrimedTnt(TileSource& region, float x, float y, float z, Entity* igniter) : PrimedTnt(region) {
    if (igniter != nullptr) {
        // An igniter that has a source of its own passes that credit on, so a chain of lit
        // explosives still names whoever started it.
        if (igniter->getSourceUniqueId() != -1) {
            owner = igniter->getSourceUniqueId();
            ownerType = igniter->getSourceEntityType();
        } else {
            owner = igniter->getOrCreateUniqueID();
            ownerType = igniter->getEntityTypeId();
        }
    }
    setPos(x, y, z);
    const float turn = Random::globalNextFloat() * 2.0f * std::numbers::pi_v<float>;
    const float angle = turn * std::numbers::pi_v<float> / 180.0f;
    motion = Vec3(-std::sin(angle) * 0.02f, 0.2f, -std::cos(angle) * 0.02f);
    makeStepSound = false;
    // Both earlier positions are set to the new one, as the delegated constructor ran before the
    // entity was placed here.
    posOld = pos;
    posPrev = pos;
}

void PrimedTnt::tick() {
    posOld = pos;
    motion.y -= 0.04f;
    move(motion.x, motion.y, motion.z);
    // Drag comes after the move: a start of 0.2 moves up 0.16 in the first tick and leaves 0.1568.
    motion *= 0.98f;
    if ((verticalCollision && motion.y <= 0.0f) || onGround) {
        motion.x *= 0.7f;
        motion.z *= 0.7f;
        motion.y *= -0.5f;
    }
    // With the default of 80, the 80th tick brings the fuse to 0 and explodes.
    --fuse;
    if (!level->isClientSide() && fuse < 1) {
        if (!removed) {
            remove();
            level->explode(*region, this, pos.x, pos.y, pos.z, kPower, false);
        }
        return;
    }
    updateInWaterState();
    level->addParticle(ParticleType::Smoke, Vec3(pos.x, pos.y + 0.5f, pos.z), Vec3(), 0);
}

void PrimedTnt::readAdditionalSaveData(const CompoundTag& tag) {
    fuse = tag.getByte("Fuse");
}

void PrimedTnt::addAdditionalSaveData(CompoundTag& tag) {
    tag.putByte("Fuse", static_cast<int8_t>(fuse));
}
