/*
 * Each tick the boat works out its buoyancy, then the push of its paddles, and then moves, if this
 * side simulates it. _buoyancy sets dragFactor and submergedTicks, which _paddling reads in the
 * same tick, so the two must run in that order. paddle turns the button state into a strength per
 * paddle, and the next _paddling spends it as thrust, turn and animation phase. Hurt state,
 * damage, wood and phases live in entityData, while motion, strengths and counters are plain
 * fields. Other copies skip the move and follow the target that lerpTo stored.
 */
#include "world/entity/item/Boat.h"

#include "Core/Math/Mth.h"
#include "Core/Math/SineTable.h"
#include "Core/Math/TilePos.h"
#include "Core/Resources/I18n.h"
#include "nbt/CompoundTag.h"
#include "util/Random.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/Mob.h"
#include "world/entity/item/VehicleBreaking.h"
#include "world/entity/player/Player.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/ParticleType.h"
#include "world/level/TileSource.h"
#include "world/level/material/Material.h"
#include "world/level/net/EntityPackets.h"
#include "world/level/net/PacketSender.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr float kDegreesToRadians = 0.017453292f;

float _horizontalSpeedSqr(const Vec3& motion) {
    return motion.x * motion.x + motion.z * motion.z;
}

bool _isPlayerInstabuild(const Entity* entity) {
    const auto* player = dynamic_cast<const Player*>(entity);
    return player != nullptr && player->abilities.instabuild;
}

// Paddle 0 has the higher item id, so the ids can't be computed as a base plus the index.
uint8_t _phaseId(int32_t paddle) {
    return paddle == 0 ? Boat::kDataPaddle0Phase : Boat::kDataPaddle1Phase;
}

} // namespace

Boat::Boat(TileSource& region, int32_t woodType) : Entity(region, false) {
    entityData.define<int32_t>(kDataHurtTime, 0);
    // Starts at 1, not 0, because hurt flips the direction by negating it and a zero would never
    // change.
    entityData.define<int32_t>(kDataHurtDir, 1);
    entityData.define<float>(kDataDamage, 0.0f);
    entityData.define<int8_t>(kDataWood, static_cast<int8_t>(woodType));
    entityData.define<float>(kDataPaddle1Phase, 0.0f);
    entityData.define<float>(kDataPaddle0Phase, 0.0f);
    rendererId = 35;
    bbWidth = 2.1f;
    bbHeight = 0.455f;
    heightOffset = 0.375f;
    makeStepSound = false;
    blocksBuilding = true;
    riderRotationRelative = true;
    setPos(pos);
    _initMovementTracking();
}

// Replaces whatever target was still being approached; tick only uses it while this side isn't
// simulating the boat.
void Boat::lerpTo(const Vec3& position, const Vec2& rotation, int32_t steps) {
    interpolator = EntityInterpolator{position.x, position.y, position.z, rotation.x, rotation.y, steps};
}

void Boat::tick() {
    if (getHurtTime() > 0) {
        setHurtTime(getHurtTime() - 1);
    }
    if (pos.y < -16.0f) {
        outOfWorld();
    }
    posOld = pos;
    // Taken before _paddling advances the phases, so the old and new values differ by exactly this
    // tick's stroke.
    paddlePhases[0] = getPaddlePhase(0);
    paddlePhases[1] = getPaddlePhase(1);
    baseTick();

    const bool controlled = shouldSendMovement();
    if (!controlled) {
        interpolator.tick(*this);
    }
    _buoyancy();
    _paddling();
    // A client in control reports its motion and both phases every tick, even with idle paddles,
    // and does so before the move below.
    if (level->isClientSide() && controlled) {
        sendClientMotionPacketIfNeeded();
        if (level->packetSender != nullptr) {
            const EntityUniqueID id = getOrCreateUniqueID();
            AnimatePacket paddle1(AnimatePacket::kPaddleLeft, id, getPaddlePhase(1));
            level->packetSender->send(paddle1);
            AnimatePacket paddle0(AnimatePacket::kPaddleRight, id, getPaddlePhase(0));
            level->packetSender->send(paddle0);
        }
    }
    if (controlled) {
        move(motion.x, motion.y, motion.z);
    }
    checkInsideTiles(1.2f);

    if (region != nullptr) {
        // The box grows sideways only, so entities standing on top or underneath aren't reached by
        // the margin. Riders are skipped, or they would shove the boat they sit in.
        const std::vector<Entity*> near = region->getEntities(this, bb.grow(Vec3(0.2f, 0.0f, 0.2f)));
        for (Entity* entity : near) {
            if (entity != this && entity->isPushable() && !hasRider(*entity) && !entity->removed) {
                entity->push(*this);
            }
        }
    }
    // Compares squared distances to spare a root. The counter has no floor and keeps falling below
    // 0 while the boat rests.
    stillTicks = pos.distanceToSqr(posOld) > 0.01f * 0.01f ? 20 : stillTicks - 1;
}

void Boat::_buoyancy() {
    const SineTable& table = SineTable::instance();
    // The wave runs faster with speed: at rest s is 1 and the phase grows by 0.05 a tick, at 0.2
    // tiles a tick s is 7 and it grows by 0.35. About one tick in thirty jumps ten times as far,
    // which keeps the bobbing irregular.
    float s = std::sqrt(_horizontalSpeedSqr(motion)) * 30.0f + 1.0f;
    if (level->random._genRandInt32() % 30 == 0) {
        s *= 10.0f;
    }
    wavePhase += static_cast<double>(s * 0.05f);

    const TilePos at(Mth::floorToInt(pos.x), Mth::floorToInt(pos.y), Mth::floorToInt(pos.z));
    const Material& inside = region->getMaterial(at);
    const Material& above = region->getMaterial(at.above());
    float target = 0.0f;
    float wave = 0.0f;
    if (&inside == Material::water) {
        dragFactor = 0.9f;
        if (&above == Material::water) {
            target = 0.01f;
            ++submergedTicks;
        } else {
            // Grows with depth in the tile, from just over 0.1 at its top to 1 at its bottom; at y
            // 62.25 it is 0.75 * 0.9 + 0.1 = 0.775. It can't be 0, which below means "not in
            // water".
            target = (1.0f - (pos.y - std::floor(pos.y))) * 0.9f + 0.1f;
            wave = (table.sin(static_cast<float>(wavePhase)) + 1.0f) * 0.035f;
            submergedTicks = 0;
        }
    } else {
        const Material& below = region->getMaterial(at.below());
        // Anything below 1 also lets _paddling push, so rowing works on land, only against much
        // stronger drag.
        dragFactor = &below == Material::water ? 0.9f : below.blocksMotion ? 0.35f : 1.0f;
    }
    motion.x *= dragFactor;
    motion.z *= dragFactor;
    turnSpeed *= dragFactor;
    motion.y -= 0.04f;
    if (target != 0.0f) {
        // The second term caps the rise and reaches zero where target equals wave + 0.1. With wave
        // between 0 and 0.07 that puts the resting height up to about 0.08 below the tile's top,
        // which is the bobbing. Under water target is 0.01 and wave 0, so the cap is -0.0135 and
        // the boat keeps sinking slowly.
        motion.y = std::min(motion.y * 0.7f + 0.05f, (target - wave - 0.1f) * 0.15f);
    }
}

// Turns the strengths left by paddle into motion. Without riders neither the yaw nor the phases
// change, whatever strength or turnSpeed remains.
void Boat::_paddling() {
    if (riders.empty()) {
        return;
    }
    if (submergedTicks >= kSubmergedEjectTicks) {
        removeAllRiders();
        return;
    }
    float force = 0.0f;
    float torque = 0.0f;
    for (int32_t i = 0; i < 2; ++i) {
        const float strength = paddleStrength[static_cast<size_t>(i)];
        if (strength == 0.0f) {
            continue;
        }
        const float a = strength * 0.01375f;
        // The phase advances even in the air, where the paddles move but give no force.
        addPaddlePhase(i, a);
        if (dragFactor < 1.0f) {
            force += a;
            // Equal strengths cancel the torque and add up the force. One paddle at full strength
            // gives force 0.01375 and torque 0.04125, which is 0.4125 degrees more turn per tick.
            torque += i == 0 ? 3.0f * a : -3.0f * a;
        }
    }
    // A nearly still boat turns on the spot rather than swinging forward: one full paddle then
    // gives 0.66 degrees and about 0.0048 force. Rowing straight has zero torque and keeps its
    // full force.
    if (_horizontalSpeedSqr(motion) < 0.1f * 0.1f && torque != 0.0f) {
        torque *= 1.6f;
        force *= 0.35f;
    }
    turnSpeed += torque * 10.0f;
    yRot += turnSpeed;
    const SineTable& table = SineTable::instance();
    const float phi = yRot * kDegreesToRadians;
    // The yaw is already updated, so the thrust follows the new heading. Yaw 0 points along +x.
    motion.x += table.cos(phi) * force;
    motion.z += table.sin(phi) * force;
}

bool Boat::paddle(int32_t i, bool pressed, bool wasPressed) {
    const auto index = static_cast<size_t>(i & 1);
    int32_t& ticks = paddleTicks[index];
    float& strength = paddleStrength[index];
    // Stops at the largest value, as one more increment would overflow. Starting there also lets
    // the very first press begin a stroke at once.
    if (ticks != std::numeric_limits<int32_t>::max()) {
        ++ticks;
    }
    if (!pressed && ticks >= kStrokeTicks) {
        // From 0.55 the sixth call reaches 0 and returns false.
        strength = std::max(strength - 0.1f, 0.0f);
        return strength > 0.0f;
    }
    if (pressed && !wasPressed && ticks >= kStrokeTicks) {
        strength = 1.0f;
        ticks = 0;
        setPaddlePhase(i & 1, 0.0f);
        return true;
    }
    // Nine calls take a new stroke from 1 to 0.55, just before the tenth allows another. The bound
    // also lifts a weaker paddle to 0.55 while its button is held.
    strength = std::max(strength - 0.05f, 0.55f);
    return true;
}

float Boat::getPaddlePhase(int32_t i) const {
    return entityData.getFloat(_phaseId(i));
}

void Boat::setPaddlePhase(int32_t i, float value) {
    entityData.set<float>(_phaseId(i), value);
}

void Boat::addPaddlePhase(int32_t i, float amount) {
    float phase = getPaddlePhase(i) + amount;
    // Subtracts once, so the amount has to stay well below 1000; _paddling adds at most 0.01375.
    if (phase > 1000.0f) {
        phase -= 1000.0f;
    }
    setPaddlePhase(i, phase);
}

void Boat::positionRider(Entity& rider) {
    const auto found = std::find(riders.begin(), riders.end(), &rider);
    const auto index = found == riders.end() ? -1 : static_cast<int32_t>(found - riders.begin());
    // A lone rider sits in the middle; with two, the first sits 0.2 ahead and the second 0.6
    // behind.
    const float along = riders.size() < 2 ? 0.0f : index == 0 ? 0.2f : -0.6f;
    const float height = pos.y + rider.getRidingHeight() + (removed ? 0.01f : getRideHeight());
    const SineTable& table = SineTable::instance();
    const float a = -yRot * kDegreesToRadians;
    // The negated angle and the minus on z cancel out, so the offset lies along the same heading
    // as the thrust in _paddling.
    rider.setPos(pos.x + along * table.cos(a), height, pos.z - along * table.sin(a));
    if (auto* mob = dynamic_cast<Mob*>(&rider)) {
        // A player faces forward in either seat, while another mob in the second seat sits turned
        // by 90 degrees.
        const bool front = index == 0 || mob->isType(kEntityTypePlayer);
        mob->yBodyRot = front ? yRot - 90.0f : yRot;
        // The yaw is relative to the boat, so this allows 90 degrees to each side of the -90 that
        // addRider sets.
        mob->yRot = std::clamp(mob->yRot, -180.0f, 0.0f);
    }
}

void Boat::addRider(Entity& rider) {
    Entity::addRider(rider);
    rider.yRot = rider.yRotO = -90.0f;
}

bool Boat::interactWith(Player& player) {
    // A client answers true without mounting; only the host starts the ride.
    if (hasRider(player) || level->isClientSide()) {
        return true;
    }
    return player.startRiding(*this);
}

bool Boat::canInteractWith(Player& player) {
    return player.riding == nullptr && player.isAlive() && canAddRider(player);
}

std::string Boat::getInteractText(Player&) {
    return I18n::get("action.interact.ride.boat");
}

std::string Boat::getExitText() {
    return I18n::get("action.interact.exit.boat");
}

void Boat::push(Entity& other) {
    if (level->isClientSide() || hasRider(other)) {
        return;
    }
    if (other.isMob() && !other.isType(kEntityTypePlayer) && other.riding == nullptr &&
        _horizontalSpeedSqr(motion) > 0.01f) {
        other.startRiding(*this);
    }
    const float dx = other.pos.x - pos.x;
    const float dz = other.pos.z - pos.z;
    const float d2 = dx * dx + dz * dz;
    // Nearly coinciding centres give no direction and would divide by almost zero.
    if (d2 < 0.0001f) {
        return;
    }
    const float d = std::sqrt(d2);
    // The boat's kick is 0.05 * (1 - pushthrough) up to one tile apart and fades with distance
    // beyond that: with pushthrough 0 it is 0.025 at two tiles. The other entity gets a quarter of
    // it, the opposite way.
    const float f = std::min(1.0f / d, 1.0f) * 0.1f * (1.0f - pushthrough) * 0.5f / d;
    motion.x -= dx * f;
    motion.z -= dz * f;
    other.push(dx * f * 0.25f, 0.0f, dz * f * 0.25f);
}

// Adds up damage until the boat breaks. Three hits of 15 give 15, 30 and 45, so the third breaks
// it, while exactly 40 still holds. Hits by its own riders are swallowed but still answer true.
bool Boat::hurt(const EntityDamageSource& source, int32_t damage) {
    if (level->isClientSide() || removed) {
        return true;
    }
    Entity* attacker = source.getEntity();
    if (attacker != nullptr && hasRider(*attacker)) {
        return true;
    }
    setHurtDir(-getHurtDir());
    setHurtTime(10);
    markHurt();
    setDamage(getDamage() + static_cast<float>(damage));
    const bool creative = _isPlayerInstabuild(attacker);
    if (!creative && getDamage() <= 40.0f) {
        return true;
    }
    const ItemInstance item(kItemId, 1, getWoodType());
    // An instabuild attacker breaks the boat with one hit, whatever its damage, and no item is
    // handed over.
    breakVehicle(*this, creative ? nullptr : &item);
    return true;
}

void Boat::destroy() {
    remove();
    spawnAtLocation(ItemInstance(kItemId, 1, getWoodType()), 0.0f);
}

EntityUniqueID Boat::getControllingEntityId() const {
    return riders.empty() ? -1 : riders.front()->getOrCreateUniqueID();
}

bool Boat::canAddRider(Entity& rider) const {
    return riders.size() < 2 && !hasRider(rider);
}

void Boat::addAdditionalSaveData(CompoundTag& tag) {
    tag.putByte("woodID", entityData.getByte(kDataWood));
}

void Boat::readAdditionalSaveData(const CompoundTag& tag) {
    // A missing tag, or one of another type, gives wood 0.
    entityData.set<int8_t>(kDataWood, tag.contains("woodID", Tag::Byte) ? tag.getByte("woodID") : int8_t{0});
}
