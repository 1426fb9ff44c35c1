/*
 * Keeps three pieces of state in step: the aggressive flag, the synchronised screaming byte and
 * the synchronised carried tile. A hit from a player turns on the first two, and the server step
 * turns them off again when the target dies, when daylight drives the monster away or, for the
 * scream alone, by a random draw. Damage, daylight and pursuit each pick a destination in their
 * own way, but all end in teleportTo, which moves the body first, tests the new place and puts the
 * body back if it does not fit.
 */
#include "world/entity/monster/EnderMan.h"

#include "Core/Math/Mth.h"
#include "nbt/CompoundTag.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/MobAttributeTable.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/ai/attributes/SharedModifiers.h"
#include "world/entity/ai/goal/EndermanLeaveBlockGoal.h"
#include "world/entity/ai/goal/EndermanLookForPlayerGoal.h"
#include "world/entity/ai/goal/EndermanTakeBlockGoal.h"
#include "world/entity/ai/goal/FloatGoal.h"
#include "world/entity/ai/goal/HurtByTargetGoal.h"
#include "world/entity/ai/goal/LookAtPlayerGoal.h"
#include "world/entity/ai/goal/MeleeAttackGoal.h"
#include "world/entity/ai/goal/PrioritizedGoalList.h"
#include "world/entity/ai/goal/RandomLookAroundGoal.h"
#include "world/entity/ai/goal/RandomStrollGoal.h"
#include "world/entity/player/Player.h"
#include "world/level/Level.h"
#include "world/level/ParticleType.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/tile/Tile.h"

#include <cmath>
#include <initializer_list>

namespace {

constexpr std::array<bool, 256> _mayTakeTable() {
    // The empty braces set each entry to false, so just the listed ids become true. Ids index the
    // array directly and must stay below 256.
    std::array<bool, 256> table{};
    for (const int id : {2, 3, 12, 13, 37, 38, 39, 40, 46, 81, 82, 86, 103, 110}) {
        table[id] = true;
    }
    return table;
}

// Compared with the dimension's skyDarken: values 0 to 3 count as day in newServerAiStep, 4 and
// above do not.
constexpr uint8_t kDaylightDarkening = 4;

} // namespace

// The initialiser is a constant expression, so the table is filled before any dynamic
// initialisation and may be read by other static objects.
const std::array<bool, 256> EnderMan::mayTake = _mayTakeTable();
// Bound to the shared modifier itself, so it is ready before any dynamic
// initialisation.
const std::shared_ptr<const AttributeModifier>& EnderMan::attackingSpeedBoost =
    SharedModifiers::attackingSpeedBoost;

EnderMan::EnderMan(TileSource& region) : Monster(region) {
    setSize(0.6f, 2.9f);
    footSize = 1.0f;
    rendererId = kRendererId;
    texture = "mob/enderman.tga";
    walkAnimScale = 1.1f;
    goalSelector->addGoal(0, std::make_unique<FloatGoal>(*this));
    goalSelector->addGoal(2, std::make_unique<MeleeAttackGoal>(*this, 1.0f, false));
    goalSelector->addGoal(7, std::make_unique<RandomStrollGoal>(*this, 1.0f));
    goalSelector->addGoal(8, std::make_unique<LookAtPlayerGoal>(*this, 1.0f, 8.0f));
    goalSelector->addGoal(8, std::make_unique<RandomLookAroundGoal>(*this));
    goalSelector->addGoal(10, std::make_unique<EndermanLeaveBlockGoal>(*this));
    goalSelector->addGoal(11, std::make_unique<EndermanTakeBlockGoal>(*this));
    targetSelector->addGoal(1, std::make_unique<HurtByTargetGoal>(*this, false));
    targetSelector->addGoal(2, std::make_unique<EndermanLookForPlayerGoal>(*this));
    // The synchronised items have to be defined before an accessor touches them, with the same
    // types the accessors use: shorts for the tile, a byte for the scream.
    entityData.define<int16_t>(kDataCarriedId, 0);
    entityData.define<int16_t>(kDataCarriedData, 0);
    entityData.define<int8_t>(kDataScreaming, 0);
    // Virtual calls in a constructor do not reach a further derived class; the qualified name
    // makes plain that this class's version runs.
    EnderMan::registerAttributes();
}

void EnderMan::registerAttributes() {
    AttributeInstance& health = getAttribute(SharedAttributes::health);
    health.setRange(0.0f, 40.0f, 40.0f);
    // Comes after setRange so that the monster starts at the new maximum of 40.
    health.resetToMaxValue();
    getAttribute(SharedAttributes::movementSpeed).setDefaultValue(0.3f);
    getAttribute(SharedAttributes::attackDamage).setDefaultValue(7.0f);
    getAttribute(SharedAttributes::followRange).setDefaultValue(64.0f);
}

void EnderMan::tick() {
    if (random._genRandInt32() % 5u == 0) {
        for (int32_t i = 0; i < 2; ++i) {
            // Drawing into named locals fixes the order of the draws. Inside one argument list C++
            // would leave that order open, and the same seed could give other results.
            const float u1 = random.nextFloat();
            const float u2 = random.nextFloat();
            const float u3 = random.nextFloat();
            const float u4 = random.nextFloat();
            const float u5 = random.nextFloat();
            const float u6 = random.nextFloat();
            const Vec3 at(pos.x + (u3 - 0.5f) * bbWidth, pos.y + u2 * bbHeight - 0.25f,
                          pos.z + (u1 - 0.5f) * bbWidth);
            // The vertical part lies between -1 and 0, so the motes sink, while the sideways parts
            // lie between -1 and 1.
            const Vec3 direction((u6 - 0.5f) * 2.0f, -u5, (u4 - 0.5f) * 2.0f);
            level->addParticle(ParticleType::Portal, at, direction, 0);
        }
    }
    Mob::tick();
}

bool EnderMan::hurt(const EntityDamageSource& source, int32_t damage) {
    if (!source.isEntitySource()) {
        aggressive = false;
        // The empty body is intended: the condition does the work, and the loop ends at the first
        // successful teleport or after 64 failures. The damage is taken in either case.
        for (int32_t i = 0; i < kTeleportTries && !teleportRandomly(); ++i) {
        }
        return Monster::hurt(source, damage);
    }
    if (level->isClientSide()) {
        // On a client the base class alone handles an attacker's hit; provoking and dodging are
        // decided on the host.
        return Monster::hurt(source, damage);
    }
    const Entity* attacker = source.getEntity();
    if (attacker != nullptr && attacker->getEntityTypeId() == kEntityTypePlayer) {
        aggressive = true;
        setScreaming(true);
    }
    if (source.cause == EntityDamageSource::kCauseProjectile) {
        // A player's projectile has just set both flags above. Only aggressive is taken back, so
        // the scream goes on until newServerAiStep ends it.
        aggressive = false;
        for (int32_t i = 0; i < kTeleportTries; ++i) {
            if (teleportRandomly()) {
                // Returns before Monster::hurt, so the dodged projectile deals no damage. When all
                // 64 tries fail, the result is false and still no damage is dealt.
                return true;
            }
        }
        return false;
    }
    return Monster::hurt(source, damage);
}

void EnderMan::readAdditionalSaveData(const CompoundTag& tag) {
    Monster::readAdditionalSaveData(tag);
    const int16_t id = tag.getShort("carried");
    const int16_t data = tag.getShort("carriedData");
    // The masks keep id and data within 0 to 255, so a saved id of 300 is read as 44.
    setCarriedTile(FullTile(static_cast<TileID>(id & 0xFF), static_cast<uint8_t>(data & 0xFF)));
}

void EnderMan::addAdditionalSaveData(CompoundTag& tag) {
    Monster::addAdditionalSaveData(tag);
    const FullTile carried = getCarriedTile();
    tag.putShort("carried", static_cast<int16_t>(carried.id));
    tag.putShort("carriedData", static_cast<int16_t>(carried.data));
}

void EnderMan::aiStep() {
    // Cleared before the base step, so that a jump flag left from an earlier step is not carried
    // into this one.
    jumping = false;
    Monster::aiStep();
}

void EnderMan::newServerAiStep() {
    // Calms down only when provoked and the target has died; target, scream and flag are dropped
    // together so that they do not disagree.
    if (const Mob* current = getTarget(); aggressive && current != nullptr && !current->isAlive()) {
        setTarget(nullptr);
        setScreaming(false);
        aggressive = false;
    }
    if (isInWaterOrRain()) {
        // Passes through this class's own hurt, so the flag and the position may already have
        // changed when the checks below run.
        hurt(EntityDamageSource(EntityDamageSource::kCauseDrown), 1);
    }
    // Ends a scream without provocation after 100 steps on average.
    if (isScreaming() && !aggressive && random._genRandInt32() % 100u == 0) {
        setScreaming(false);
    }
    if (region->dimension->skyDarken < kDaylightDarkening) {
        const float brightness = getBrightness(1.0f);
        // The chance grows with the light: (1.0 - 0.4) * 2 / 30 is 4% per step at full brightness,
        // and about 0.7% just above 0.5. The random number is drawn only after the light and sky
        // tests pass.
        if (brightness > 0.5f && region->canSeeSky(TilePos(pos)) &&
            random.nextFloat() * 30.0f < (brightness - 0.4f) * 2.0f) {
            setTarget(nullptr);
            setScreaming(false);
            aggressive = false;
            // A single try, unlike the loops in hurt. It comes before Mob::newServerAiStep, so the
            // base step already sees the new place and the cleared target.
            teleportRandomly();
        }
    }
    Mob::newServerAiStep();
}

const char* EnderMan::getAmbientSound() const {
    return isScreaming() ? "mob.endermen.scream" : "mob.endermen.idle";
}

FullTile EnderMan::getCarriedTile() const {
    return FullTile(static_cast<TileID>(entityData.getShort(kDataCarriedId) & 0xFF),
                    static_cast<uint8_t>(entityData.getShort(kDataCarriedData) & 0xFF));
}

void EnderMan::setCarriedTile(FullTile tile) {
    entityData.set<int16_t>(kDataCarriedId, static_cast<int16_t>(tile.id));
    entityData.set<int16_t>(kDataCarriedData, static_cast<int16_t>(tile.data));
}

void EnderMan::setScreaming(bool value) {
    entityData.set<int8_t>(kDataScreaming, value ? 1 : 0);
}

bool EnderMan::isLookedAtBy(Player& player) {
    const Vec3 look = player.getViewVector(1.0f).normalized();
    // Runs from the player's eyes to the middle of this monster's box, not to its head.
    const Vec3 toward(pos.x - player.pos.x,
                      (bb.min.y + bbHeight * 0.5f) - (player.pos.y + player.getHeadHeight()),
                      pos.z - player.pos.z);
    const float distance = toward.length();
    const Vec3 unit = toward.normalized();
    const double dot = static_cast<double>(look.x) * unit.x + static_cast<double>(look.y) * unit.y +
                       static_cast<double>(look.z) * unit.z;
    // The dot product is the cosine of the angle between the look and the monster. At distance 5
    // it must exceed 0.995, about 5.7 degrees; at distance 25 it must exceed 0.999, about 2.6
    // degrees. The sight test runs only after this cheaper one passes.
    if (dot > 1.0 - 0.025 / static_cast<double>(distance)) {
        return player.canSee(*this);
    }
    return false;
}

bool EnderMan::teleportRandomly() {
    const float dx = (random.nextFloat() - 0.5f) * 32.0f;
    // The remainder is 0 to 31, so the offset runs from -16 to 15. It is taken unsigned and cast
    // before the subtraction, which keeps negative results correct.
    const int32_t dy = static_cast<int32_t>(random._genRandInt32() % 32u) - 16;
    const float dz = (random.nextFloat() - 0.5f) * 32.0f;
    return teleportTo(pos.x + dx, pos.y + static_cast<float>(dy), pos.z + dz);
}

bool EnderMan::teleportTowards(Entity& entity) {
    const Vec3 v =
        Vec3(pos.x - entity.pos.x, (bb.min.y + bbHeight * 0.5f - entity.pos.y) + entity.getHeadHeight(),
             pos.z - entity.pos.z)
            .normalized();
    const float dx = (random.nextFloat() - 0.5f) * 8.0f;
    const int32_t dy = static_cast<int32_t>(random._genRandInt32() % 16u) - 8;
    const float dz = (random.nextFloat() - 0.5f) * 8.0f;
    // Horizontally v points from the entity to this monster, so subtracting 16 times v moves
    // towards the entity. The random part adds up to 4 either way across and -8 to 7 in height.
    return teleportTo(pos.x + dx - v.x * 16.0f, pos.y + static_cast<float>(dy) - v.y * 16.0f,
                      pos.z + dz - v.z * 16.0f);
}

bool EnderMan::teleportTo(float x, float y, float z) {
    const Vec3 old = pos;
    const int32_t xi = Mth::floorToInt(x);
    int32_t yi = Mth::floorToInt(y);
    const int32_t zi = Mth::floorToInt(z);
    bool landed = false;
    if (region->hasChunksAt(xi, yi, zi, 1)) {
        // Walks down until the tile under yi is solid. From y 70.6 with the ground's top tile at
        // 63, yi goes from 70 to 64 and the feet land at 64. A start at or below 0, or a column
        // without solid tiles, never lands.
        while (yi > 0) {
            if (Tile::solid[region->getTile(xi, yi - 1, zi)] != 0) {
                landed = true;
                break;
            }
            --yi;
        }
    }
    if (landed) {
        // The move comes before the test because the test needs the bounding box at the
        // destination.
        Mob::moveTo(x, static_cast<float>(yi), z);
        landed = region->fetchAABBs(bb, true).empty() && !region->containsAnyLiquid(bb);
    }
    if (!landed) {
        // Undoes the trial move, so a failed call leaves the monster where it was and callers may
        // simply try again.
        setPos(old);
        return false;
    }
    constexpr int32_t kTrail = 128;
    for (int32_t i = 0; i < kTrail; ++i) {
        // Dividing by 127 rather than 128 lets t run from 0 to exactly 1, so the trail reaches
        // both ends.
        const float t = static_cast<float>(i) / static_cast<float>(kTrail - 1);
        const float u1 = random.nextFloat();
        const float u2 = random.nextFloat();
        const float u3 = random.nextFloat();
        const float u4 = random.nextFloat();
        const float u5 = random.nextFloat();
        const float u6 = random.nextFloat();
        const Vec3 direction((u1 - 0.5f) * 0.2f, (u2 - 0.5f) * 0.2f, (u3 - 0.5f) * 0.2f);
        const Vec3 at(old.x + (static_cast<float>(xi) - old.x) * t + (u6 - 0.5f) * bbWidth * 2.0f,
                      old.y + (static_cast<float>(yi) - old.y) * t + u5 * bbHeight,
                      old.z + (static_cast<float>(zi) - old.z) * t + (u4 - 0.5f) * bbWidth * 2.0f);
        level->addParticle(ParticleType::Portal, at, direction, 0);
    }
    // One sound at the place left behind; the next call plays at the monster, which has already
    // moved.
    level->playSound(old.x, old.y, old.z, "mob.endermen.portal", 1.0f, 1.0f);
    playSound("mob.endermen.portal", 1.0f, 1.0f);
    return true;
}
