/*
 * Moves and animates a squid without the usual walking physics. At each step a tentacle phase
 * advances with the air supply and drives the tentacle angle and the roll; on the server the swim
 * vector becomes the motion while in water, and gravity takes over outside it. travel then applies
 * motion unaltered. The helpers at the end supply depth limits, random headings and a way round
 * obstacles, while ink is spawned both by a hit from an entity and by the event that the hit
 * broadcasts.
 */
#include "world/entity/animal/Squid.h"

#include "Core/Math/HitResult.h"
#include "Core/Math/SineTable.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/ai/control/JumpControl.h"
#include "world/entity/ai/goal/PrioritizedGoalList.h"
#include "world/entity/animal/SquidGoals.h"
#include "world/entity/animal/SquidMoveControl.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/ParticleType.h"
#include "world/level/TileSource.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = kPi * 2.0f;
constexpr float kRadToDeg = 57.295776f;
constexpr int32_t kMaxAir = 300;
constexpr int32_t kDyeId = 351;
constexpr TileID kFlowingWaterId = 8;
constexpr TileID kStillWaterId = 9;
constexpr int32_t kWaterTop = 128;
// The probes turn this far to either side of a blocked heading.
constexpr float kProbeTurn = 30.0f * kPi / 180.0f;

bool _isWater(TileID id) {
    return id == kFlowingWaterId || id == kStillWaterId;
}

// (x, 0, z) turned about the vertical axis by `radians`.
Vec3 _turned(float x, float z, float radians) {
    // Drops the vertical part. Turned by 30 degrees, (1, 0, 0) becomes about (0.87, 0, -0.5).
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {c * x + s * z, 0.0f, -s * x + c * z};
}

} // namespace

Squid::Squid(TileSource& region) : WaterAnimal(region) {
    // Lies between 0.1 and 0.2, so with full air an adult's cycle of two pi takes roughly 31 to 63
    // ticks.
    tentacleSpeed = 1.0f / (random.nextFloat() + 1.0f) * 0.2f;
    rendererId = 36;
    texture = "mob/squid.png";
    setSize(0.95f, 0.95f);
    moveControl = std::make_unique<SquidMoveControl>(*this);
    makeStepSound = false;
    _updateSize(isBaby());
    goalSelector->addGoal(0, std::make_unique<SquidMoveAwayFromGroundGoal>(*this));
    goalSelector->addGoal(1, std::make_unique<SquidFleeGoal>(*this));
    goalSelector->addGoal(2, std::make_unique<SquidIdleGoal>(*this));
    goalSelector->addGoal(3, std::make_unique<SquidDiveGoal>(*this));
    goalSelector->addGoal(4, std::make_unique<SquidOutOfWaterGoal>(*this));
    Squid::registerAttributes();
}

void Squid::registerAttributes() {
    AttributeInstance& health = getAttribute(SharedAttributes::health);
    health.setRange(0.0f, 10.0f, 10.0f);
    health.resetToDefaultValue();
}

bool Squid::hurt(const EntityDamageSource& source, int32_t damage) {
    const bool taken = WaterAnimal::hurt(source, damage);
    if (source.isEntitySource()) {
        spawnInk();
        // Passes the ink on to clients, where handleEntityEvent spawns it again locally.
        level->broadcastEntityEvent(*this, kEntityEventInk);
    } else {
        getJumpControl().jump();
    }
    return taken;
}

void Squid::handleEntityEvent(int8_t event) {
    if (event == kEntityEventInk) {
        spawnInk();
        return;
    }
    WaterAnimal::handleEntityEvent(event);
}

// Both inputs are ignored and no drag or gravity is added here, so motion must already be final;
// aiStep does the sinking itself.
void Squid::travel(float, float) {
    move(motion.x, motion.y, motion.z);
}

void Squid::aiStep() {
    strafeInput = 0.0f;
    forwardInput = 0.0f;
    WaterAnimal::aiStep();
    // The previous pose has to be saved before anything below changes it.
    xBodyRotO = xBodyRot;
    zBodyRotO = zBodyRot;
    oldTentacleMovement = tentacleMovement;
    oldTentacleAngle = tentacleAngle;

    const SineTable& table = SineTable::instance();
    // Full air of 300 gives 1, 150 gives 0.5, and a negative supply counts as 0, which stops the
    // tentacles instead of running them backwards.
    float c = static_cast<float>(std::max(airSupply, 0)) / static_cast<float>(kMaxAir);
    if (isBaby()) {
        c *= 1.75f;
    }
    tentacleMovement += c * tentacleSpeed;
    // One subtraction is enough, because a step is far smaller than a full cycle. About one wrap
    // in ten also picks a new speed.
    if (tentacleMovement > kTwoPi) {
        tentacleMovement -= kTwoPi;
        if (random._genRandInt32() % 10u == 0) {
            tentacleSpeed = 1.0f / (random.nextFloat() + 1.0f) * 0.2f;
        }
    }

    const bool client = level->isClientSide();
    const bool inWater = isInWater();
    if (inWater) {
        if (tentacleMovement < kPi) {
            // Squaring f makes the stroke start slowly. The angle peaks at a quarter of pi when f
            // is about 0.71 and is back at 0 when f reaches 1; past 0.75 the roll gets its full
            // speed, which then fades by 1 percent a tick in the second half.
            const float f = tentacleMovement / kPi;
            tentacleAngle = table.sin(f * f * kPi) * kPi * 0.25f;
            if (f > 0.75f) {
                rotateSpeed = 1.0f;
            } else {
                rotateSpeed *= 0.8f;
            }
        } else {
            tentacleAngle = 0.0f;
            rotateSpeed *= 0.99f;
        }
        if (!client) {
            // Overwritten at each server step in water, so a push from elsewhere does not build
            // up.
            motion = swim;
        }
    } else {
        motion.x = 0.0f;
        motion.z = 0.0f;
        rotateSpeed = c;
        swim.y = 0.0f;
        tentacleAngle = std::fabs(table.sin(tentacleMovement)) * kPi * 0.25f;
        if (!client) {
            // From rest the fall speed goes to -0.0784, then to about -0.155.
            motion.y = (motion.y - 0.08f) * 0.98f;
        }
    }

    if (client) {
        // A client only works out the roll; its yaw and pitch are copied from the entity's
        // rotation, and the steering below is left to the server.
        if (inWater) {
            zBodyRot += rotateSpeed * kPi * 1.5f;
        }
        yBodyRot = yRot;
        xBodyRot = xRot;
        return;
    }
    // Out of water the horizontal motion has just been zeroed, so swim is used to keep a direction
    // to face.
    const Vec3& heading = inWater ? motion : swim;
    const float target = -std::atan2(heading.x, heading.z) * kRadToDeg;
    // Closes a tenth of the gap each tick: from 0 towards -90 it goes to -9, then to -17.1.
    yBodyRot += (target - yBodyRot) * 0.1f;
    yRot = yBodyRot;
    const float h = std::sqrt(heading.x * heading.x + heading.z * heading.z);
    if (inWater) {
        zBodyRot += rotateSpeed * kPi * 1.5f;
    }
    // The target is 0 when heading straight up, -90 when level and -180 when straight down.
    xBodyRot += (-std::atan2(h, heading.y) * kRadToDeg - xBodyRot) * 0.1f;
    xRot = xBodyRot;
    // The chance equals the horizontal speed, so at 0.2 about one tick in five leaves a bubble.
    // Out of water no number is drawn.
    if (inWater && h > random.nextFloat()) {
        level->addParticle(ParticleType::Bubble, pos, _inkDirection() * 0.1f, 500);
    }
}

bool Squid::checkSpawnRules() {
    return pos.y > 45.0f && pos.y < 63.0f && WaterAnimal::checkSpawnRules();
}

int32_t Squid::getDeathLoot() const {
    return kDyeId;
}

void Squid::dropDeathLoot(int32_t looting) {
    // Adds 0 to 2, then 0 to the looting level, then 1: without looting 1 to 3 dyes drop, with
    // level 2 up to 5.
    uint32_t count = random._genRandInt32() % 3u;
    // No looting draw for a level of -1 or less, whose modulus would be 0.
    if (looting + 1 > 0) {
        count += random._genRandInt32() % static_cast<uint32_t>(looting + 1);
    }
    count += 1;
    for (uint32_t i = 0; i < count; ++i) {
        spawnAtLocation(ItemInstance(kDyeId, 1, 0), 0.0f);
    }
}

int32_t Squid::getExperienceReward() const {
    // Experience needs a recent hit by a player and an adult; it is then 1 or 2.
    if (lastHurtByPlayerTime <= 0 || isBaby()) {
        return 0;
    }
    return 1 + static_cast<int32_t>(getSharedRandom()._genRandInt32() & 1u);
}

void Squid::spawnInk() {
    const bool baby = isBaby();
    const int32_t clouds = baby ? 8 : 15;
    const int32_t data = baby ? 300 : 500;
    for (int32_t i = 0; i < clouds; ++i) {
        level->addParticle(ParticleType::Ink, getPos(), _inkDirection() * 0.1f, data);
    }
    for (int32_t i = 0; i < 5; ++i) {
        level->addParticle(ParticleType::Bubble, getPos(), _inkDirection(), 500);
    }
}

Vec3 Squid::_inkDirection() {
    const Vec3 v = getViewVector(0.0f);
    const float r1 = random.nextFloat();
    const float r2 = random.nextFloat();
    const float r3 = random.nextFloat();
    // The sideways parts spread evenly over plus or minus bbWidth, and the 0.5 tilts the spray
    // upwards. Subtracting a quarter of the view vector leans it away from where the squid looks.
    // The result has length 1, which callers scale.
    return Vec3(bbWidth * r3 * 2.0f - v.x * 0.25f - bbWidth, r2 * bbHeight - v.y * 0.25f + 0.5f,
                bbWidth * r1 * 2.0f - v.z * 0.25f - bbWidth)
        .normalized();
}

void Squid::_findSwimLimits(float& floor, float& lower, float& upper) {
    const TilePos at(pos);
    floor = static_cast<float>(region->getTopSolidBlock(at, false));
    int32_t y = at.y;
    // Climbs from the squid's own block to the first block that is not water, or to 128. If that
    // is 63, upper is 61.5 and lower is 58.
    while (y < kWaterTop && _isWater(region->getTile(TilePos(at.x, y, at.z)))) {
        ++y;
    }
    upper = static_cast<float>(y) - 1.5f;
    lower = static_cast<float>(y) - 5.0f;
    // Ground that reaches into the band pushes it up. With the surface at 63, a floor of 60 raises
    // only lower, to 60.5, while a floor of 62 sets both to 62.5. lower never ends above upper for
    // whole-number floors.
    if (floor > upper) {
        upper = floor + 0.5f;
    }
    if (floor > lower) {
        lower = floor + 0.5f;
    }
}

Vec3 Squid::_randomSwimDirection() {
    const SineTable& table = SineTable::instance();
    const float theta = random.nextFloat() * kTwoPi;
    // The horizontal speed is 0.2 whatever the angle, with a rise or fall of at most 0.1.
    const float x = table.cos(theta) * 0.2f;
    const float z = table.sin(theta) * 0.2f;
    const float y = random.nextFloat() * 0.2f - 0.1f;
    return {x, y, z};
}

bool Squid::_avoidObstacles(const Vec3& dir, float distance, Vec3& result) {
    // Copied first because dir is a reference, and a caller may pass the same vector as result.
    const Vec3 wanted = dir;
    result = wanted;
    const float length = wanted.length();
    // A zero vector goes back unchanged, which also avoids the division by zero below.
    if (length == 0.0f) {
        return false;
    }
    const Vec3 n = wanted * (1.0f / length);
    HitResult hit;
    region->clip(hit, pos, pos + n * distance, false, true);
    if (!hit.isHit()) {
        // A clear path yields the unit heading, not a vector of the original length.
        result = n;
        return false;
    }
    // The probes are level, so a sloping heading loses its climb and they come out shorter: (0.8,
    // 0.6, 0) gives probes of length 0.8.
    const Vec3 a = _turned(n.x, n.z, kProbeTurn);
    const Vec3 b = _turned(n.x, n.z, -kProbeTurn);
    HitResult hitA;
    region->clip(hitA, pos, pos + a * distance, false, true);
    HitResult hitB;
    region->clip(hitB, pos, pos + b * distance, false, true);
    const bool clearA = !hitA.isHit();
    const bool clearB = !hitB.isHit();
    if (clearA && clearB) {
        result = (random._genRandInt32() & 0x8000000u) != 0 ? a : b;
        return false;
    }
    if (clearA || clearB) {
        result = clearA ? a : b;
        return false;
    }
    // With all three ways blocked, the probe that got farther wins, and a tie goes to a. Only this
    // case returns true.
    result = pos.distanceToSqr(hitA.pos) >= pos.distanceToSqr(hitB.pos) ? a : b;
    return true;
}
