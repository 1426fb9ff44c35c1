/*
 * Drives the bat through two states held in one synchronised flag. newServerAiStep decides when to
 * let go, where to fly and when to hang again, while tick applies what the state means for motion
 * and position. A hit also ends hanging, and the flag is saved, but the flight target is not.
 */
#include "world/entity/animal/Bat.h"

#include "Core/Math/Mth.h"
#include "nbt/CompoundTag.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/player/Player.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"

#include <cmath>

namespace {

constexpr float kHealth = 6.0f;
constexpr float kSpeed = 0.3f;

float _sign(float v) {
    return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f);
}

} // namespace

// The flag byte must be defined before setHanging writes to it. A base constructor cannot reach
// this class's override of registerAttributes, so it is called here.
Bat::Bat(TileSource& region) : AmbientCreature(region) {
    rendererId = 10;
    texture = "mob/bat.png";
    entityData.define<int8_t>(kDataFlags, 0);
    setSize(0.5f, 0.9f);
    setHanging(true);
    Bat::registerAttributes();
}

void Bat::registerAttributes() {
    AttributeInstance& health = getAttribute(SharedAttributes::health);
    health.setRange(0.0f, kHealth, kHealth);
    // Follows setRange so that the bat starts at the new maximum of 6.
    health.resetToMaxValue();
    getAttribute(SharedAttributes::movementSpeed).setDefaultValue(kSpeed);
}

void Bat::setHanging(bool value) {
    if (value) {
        entityData.setFlag(kDataFlags, kFlagHanging);
    } else {
        entityData.clearFlag(kDataFlags, kFlagHanging);
    }
}

// For a hanging bat 0.9 high at y 64.1 this gives 65, the tile its top touches.
TilePos Bat::_ceiling() const {
    return {Mth::floorToInt(pos.x), Mth::truncToInt(pos.y) + 1, Mth::floorToInt(pos.z)};
}

void Bat::tick() {
    Mob::tick();
    if (removed) {
        return;
    }
    if (isHanging()) {
        motion = Vec3();
        // With a height of 0.9, y 64.3 becomes 64.1 and stays there on later ticks. This holds
        // only while bbHeight is at most 1; a taller bat would sink further on each tick.
        setPos(pos.x, std::floor(pos.y) + 1.0f - bbHeight, pos.z);
    } else {
        motion.y *= 0.6f;
    }
}

bool Bat::hurt(const EntityDamageSource& source, int32_t damage) {
    // Only the host changes the flag here; a client leaves it alone.
    if (!level->isClientSide() && isHanging()) {
        setHanging(false);
    }
    return Mob::hurt(source, damage);
}

void Bat::playAmbientSound() {
    if (isHanging() && (random._genRandInt32() & 3u) != 0) {
        return;
    }
    Mob::playAmbientSound();
}

bool Bat::checkSpawnRules() {
    const int32_t y = Mth::floorToInt(bb.min.y);
    if (y >= kHighestSpawn) {
        return false;
    }
    const Brightness light =
        region->getRawBrightness(Mth::floorToInt(pos.x), y, Mth::floorToInt(pos.z), true);
    // Light 0 always passes, light 2 passes on draws of 2 and 3, so half the time, and light 4 or
    // more never does.
    if (light > (random._genRandInt32() & 3u)) {
        return false;
    }
    return Mob::checkSpawnRules();
}

void Bat::newServerAiStep() {
    Mob::newServerAiStep();
    if (removed) {
        return;
    }
    const TilePos ceiling = _ceiling();
    if (isHanging()) {
        if (region->isSolidBlockingTile(ceiling)) {
            if (random._genRandInt32() % 200u == 0) {
                yHeadRot = random.nextFloat() * 360.0f;
            }
            // A bat under a solid tile with no player near stays put. If the tile is gone or a
            // player is close, control falls through to the take-off.
            if (level->getNearestPlayer(getDimensionId(), pos.x, pos.y, pos.z, kWakeDistance) == nullptr) {
                return;
            }
        }
        setHanging(false);
        level->broadcastLevelEvent(kEventTakeOff, pos, 0, nullptr);
        // Steering starts on the next step, not in the one that takes off.
        return;
    }

    // Drops a target that lies in a tile other than air or below y 1. A newly picked target gets
    // this test only on the next step.
    if (hasFlightTarget && (region->getTile(Mth::truncToInt(flightTarget.x), Mth::truncToInt(flightTarget.y),
                                            Mth::truncToInt(flightTarget.z)) != 0 ||
                            flightTarget.y < 1.0f)) {
        hasFlightTarget = false;
    }
    // A target is replaced when it is less than 2 blocks away (squared distance 4), or otherwise
    // by a 1 in 30 chance.
    const bool keep =
        hasFlightTarget && random._genRandInt32() % 30u != 0 && flightTarget.distanceToSqr(pos) >= 4.0f;
    if (!keep) {
        const uint32_t a = random._genRandInt32();
        const uint32_t b = random._genRandInt32();
        const uint32_t c = random._genRandInt32();
        const uint32_t d = random._genRandInt32();
        const uint32_t e = random._genRandInt32();
        const auto spread = [](uint32_t plus, uint32_t minus) {
            // Both remainders are made signed before subtracting, as 2 - 5 would wrap around in
            // unsigned arithmetic. The result runs from -6 to 6 and favours values near 0.
            return static_cast<float>(static_cast<int32_t>(plus % 7u) - static_cast<int32_t>(minus % 7u));
        };
        // The height change runs from -2 to 3, so targets lie slightly above the bat on average.
        flightTarget =
            Vec3(pos.x + spread(d, e), pos.y + static_cast<float>(static_cast<int32_t>(c % 6u) - 2),
                 pos.z + spread(a, b));
        hasFlightTarget = true;
    }

    const float dx = flightTarget.x + 0.5f - pos.x;
    const float dy = flightTarget.y + 0.1f - pos.y;
    const float dz = flightTarget.z + 0.5f - pos.z;
    // Each axis closes a tenth of the gap to its full speed per step: from rest towards higher x,
    // motion.x becomes 0.05, then 0.095. Only the sign of the distance counts, not its size.
    motion.x += (_sign(dx) * 0.5f - motion.x) * 0.1f;
    motion.y += (_sign(dy) * 0.7f - motion.y) * 0.1f;
    motion.z += (_sign(dz) * 0.5f - motion.z) * 0.1f;
    // Motion towards higher z gives yaw 0, and towards higher x gives -90. Wrapping the difference
    // turns the bat the short way round.
    const float wanted = std::atan2(motion.z, motion.x) * 57.295776f - 90.0f;
    yRot += Mth::wrapDegrees(wanted - yRot);
    forwardInput = 0.5f;

    // Uses the ceiling tile worked out at the start of this step. The random draw comes first, so
    // the tile is looked up in only about one step in 100.
    if (random._genRandInt32() % 100u == 0 && region->isSolidBlockingTile(ceiling)) {
        setHanging(true);
    }
}

void Bat::addAdditionalSaveData(CompoundTag& tag) {
    AmbientCreature::addAdditionalSaveData(tag);
    tag.putByte("BatFlags", entityData.getByte(kDataFlags));
}

void Bat::readAdditionalSaveData(const CompoundTag& tag) {
    AmbientCreature::readAdditionalSaveData(tag);
    // Without a saved byte the flags become 0, so the bat loads in flight although the constructor
    // had set it hanging.
    entityData.set<int8_t>(kDataFlags, tag.contains("BatFlags", Tag::Byte) ? tag.getByte("BatFlags") : 0);
}
