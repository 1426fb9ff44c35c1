/*
 * An orb falls, bounces and slides with its own physics, then has its motion bent toward the head
 * of the player it follows, which takes effect in the next tick's move. Both sides run that
 * simulation, but only the host spawns orbs and lets a player absorb them. An amount of experience
 * is split greedily over a fixed table of sizes, and the same table picks the icon. The value
 * lives in entityData, and the followed player is kept as an id and looked up each tick, so no
 * pointer outlives its entity.
 */
#include "world/entity/item/ExperienceOrb.h"

#include "Core/Math/Mth.h"
#include "nbt/CompoundTag.h"
#include "util/Random.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/EntityRandom.h"
#include "world/entity/player/Player.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/material/Material.h"
#include "world/level/tile/Tile.h"

#include <array>
#include <cmath>
#include <memory>

namespace {

// The orb sizes, largest first.
constexpr std::array<int32_t, 11> kSizes = {2477, 1237, 617, 307, 149, 73, 37, 17, 7, 3, 1};
constexpr float kGravity = 0.04f;
constexpr float kAirFriction = 0.98f;
// Equals 0.6 * 0.98, the result for a tile of friction 0.6, and serves where no tile is found
// underneath.
constexpr float kGroundFrictionOverAir = 0.588f;
// Closer than this to the player's head the pull has no direction.
constexpr float kMinPullDistance = 1.0e-4f;

} // namespace

ExperienceOrb::ExperienceOrb(TileSource& region) : Entity(region, false) {
    _init(0);
}

ExperienceOrb::ExperienceOrb(TileSource& region, const Vec3& position, int32_t value, Player* follow)
    : Entity(region, false) {
    followedPlayer = follow != nullptr ? follow->getOrCreateUniqueID() : -1;
    Random& shared = EntityRandom::shared();
    yRot = shared.nextFloat() * 360.0f;
    // Gives -0.2 to 0.2 sideways; the upward speed below runs from 0 to 0.4.
    motion.x = (shared.nextFloat() * 0.2f - 0.1f) * 2.0f;
    motion.y = shared.nextFloat() * 0.2f * 2.0f;
    motion.z = (shared.nextFloat() * 0.2f - 0.1f) * 2.0f;
    _init(value);
    // Has to follow _init, which sets the position to the one held so far.
    setPos(position);
    _reset();
}

void ExperienceOrb::_init(int32_t value) {
    fireImmune = true;
    setSize(0.25f, 0.25f);
    makeStepSound = false;
    rendererId = 40;
    entityData.define<int32_t>(kDataValue, value);
    setPos(pos);
}

void ExperienceOrb::spawnOrbs(TileSource& region, const Vec3& position, int32_t amount) {
    Level& level = *region.level;
    if (level.isClientSide()) {
        return;
    }
    // Ends because each orb takes at least 1 and never more than what is left. An amount of 100
    // becomes orbs of 73, 17, 7 and 3.
    while (amount > 0) {
        const int32_t value = getExperienceValue(amount);
        amount -= value;
        level.addEntity(std::make_unique<ExperienceOrb>(region, position, value, nullptr));
    }
}

// Relies on the sizes being in descending order: the first one that fits is the largest.
int32_t ExperienceOrb::getExperienceValue(int32_t amount) {
    for (const int32_t size : kSizes) {
        if (amount >= size) {
            return size;
        }
    }
    return 1;
}

// Counts from the small end of the table: 73 to 148 gives 5, 3 to 6 gives 1, and 2477 or more
// gives 10. The loop leaves out the last size, so 1, 2 and anything lower give 0.
int32_t ExperienceOrb::getIcon() const {
    const int32_t value = getValue();
    for (size_t i = 0; i + 1 < kSizes.size(); ++i) {
        if (value >= kSizes[i]) {
            return static_cast<int32_t>(kSizes.size() - 1 - i);
        }
    }
    return 0;
}

void ExperienceOrb::tick() {
    if (!level->isClientSide()) {
        setStatusFlag(kFlagOnFire, fireTicks > 0);
    }
    baseTick();
    ++age;
    if (age >= kLifespan) {
        remove();
    }
    motion.y -= kGravity;
    Random& shared = EntityRandom::shared();
    if (&region->getMaterial(TilePos(pos)) == Material::lava) {
        motion.y = 0.2f;
        // Each draw has its own statement because the order of two calls within one expression
        // isn't fixed. The difference favours small sideways speeds within -0.2 to 0.2.
        const float x1 = shared.nextFloat();
        const float x2 = shared.nextFloat();
        motion.x = (x1 - x2) * 0.2f;
        const float z1 = shared.nextFloat();
        const float z2 = shared.nextFloat();
        motion.z = (z1 - z2) * 0.2f;
        level->playSound(*this, "random.fizz", 0.4f, 2.0f + shared.nextFloat() * 0.4f);
    }
    checkInTile(pos.x, pos.y, pos.z);
    move(motion.x, motion.y, motion.z);
    float friction = kAirFriction;
    if (onGround) {
        friction = kGroundFrictionOverAir;
        const TileID below =
            region->getTile(Mth::floorToInt(pos.x), Mth::floorToInt(bb.min.y - 1.0f), Mth::floorToInt(pos.z));
        // Air, or an id without a tile, keeps the default ground friction.
        if (below != 0 && Tile::tiles[below] != nullptr) {
            friction = Tile::tiles[below]->friction * kAirFriction;
        }
    }
    motion.x *= friction;
    motion.y *= kAirFriction;
    motion.z *= friction;
    if (onGround) {
        motion.y *= -0.5f;
    }

    Entity* followed = level->getEntity(followedPlayer, false);
    // Spreads the searches so that orbs spawned together don't all look for a player in the same
    // tick. An id of 137 gives 37, so its first search comes at tickCount 58 and the next at 116.
    const int64_t spread = getOrCreateUniqueID() % 100;
    if (static_cast<int64_t>(lastSearchTick) < static_cast<int64_t>(tickCount) - spread - 20) {
        // A player still in range is kept even if another is nearer. One who walks off stays
        // followed until the next search, but the pull below is already zero beyond 8 tiles.
        if (followed == nullptr || followed->pos.distanceToSqr(pos) > kFollowRange * kFollowRange) {
            followed = level->getNearestPlayer(getDimensionId(), pos.x, pos.y, pos.z, kFollowRange);
            followedPlayer = followed != nullptr ? followed->getOrCreateUniqueID() : -1;
        }
        lastSearchTick = tickCount;
    }
    ++tickCount;

    if (followed != nullptr) {
        const Vec3 head(followed->pos.x, followed->pos.y + followed->getHeadHeight(), followed->pos.z);
        // Scaled so that length 1 means 8 tiles. The pull is (1 - length) squared * 0.1 toward the
        // head: 0.025 at 4 tiles, 0.05625 at 2.
        const Vec3 d = (head - pos) * (1.0f / kFollowRange);
        const float length = d.length();
        const float w = 1.0f - length;
        if (w > 0.0f && length >= kMinPullDistance) {
            motion = motion + d * (w * w * 0.1f / length);
        }
    }
}

void ExperienceOrb::playerTouch(Player& player) {
    // The delay is shared by all orbs touching the player: absorbing one sets it to 2, and the
    // others wait until it is back at 0.
    if (level->isClientSide() || !player.isAlive() || player.takeXpDelay != 0) {
        return;
    }
    player.takeXpDelay = 2;
    Random& shared = EntityRandom::shared();
    const float r1 = shared.nextFloat();
    const float r2 = shared.nextFloat();
    level->playSound(player, "random.orb", 0.1f, (r1 - r2) * 0.7f * 0.5f + 0.9f);
    player.addExperience(getValue());
    remove();
}

void ExperienceOrb::burn(int32_t damage) {
    // _init makes each orb immune, so this does nothing unless that flag is cleared.
    if (!fireImmune) {
        hurt(EntityDamageSource(EntityDamageSource::kCauseOnFire), damage);
    }
}

void ExperienceOrb::addAdditionalSaveData(CompoundTag& tag) {
    // Fits in 16 bits, since an orb is removed at age 6000.
    tag.putShort("Age", static_cast<int16_t>(age));
    tag.putInt("experience value", getValue());
}

void ExperienceOrb::readAdditionalSaveData(const CompoundTag& tag) {
    age = tag.getShort("Age");
    // Without the tag the orb keeps the value it was built with.
    if (tag.contains("experience value", Tag::Int)) {
        entityData.set<int32_t>(kDataValue, tag.getInt("experience value"));
    }
}
