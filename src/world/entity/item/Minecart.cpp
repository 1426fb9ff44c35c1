/*
 * Moves carts and handles their hits, pushes, riders and saved display. On the host, tick asks
 * _railAt whether there is a track, then either calls moveAlongTrack or lets the cart slide, and
 * afterwards works out the yaw and pushes its neighbours. The track methods share the exits table,
 * so a shape is checked against its size before it is used as an index. Hurt state and display
 * live in entityData, with the display's tile id and data packed into one integer.
 */
#include "world/entity/item/Minecart.h"

#include "Core/Math/Mth.h"
#include "Core/Math/SineTable.h"
#include "Core/Math/TilePos.h"
#include "Core/Resources/I18n.h"
#include "nbt/CompoundTag.h"
#include "util/Random.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/Mob.h"
#include "world/entity/item/MinecartRideable.h"
#include "world/entity/item/VehicleBreaking.h"
#include "world/entity/player/Player.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/ParticleType.h"
#include "world/level/TileSource.h"
#include "world/level/tile/BaseRailTile.h"
#include "world/level/tile/Tile.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.295776f;
// Caps the stored speed, while kMaxStep caps the distance moved per axis in a tick. An empty cart
// with speed 2 on a straight rail moves 0.4 and keeps the rest as momentum.
constexpr float kMaxTrackSpeed = 2.0f;
constexpr float kMaxStep = 0.4f;
constexpr float kSlope = 1.0f / 128.0f;

float _horizontalSpeedSqr(const Vec3& motion) {
    return motion.x * motion.x + motion.z * motion.z;
}

// A null entity gives false, since dynamic_cast of null is null.
bool _isPlayerInstabuild(const Entity* entity) {
    const auto* player = dynamic_cast<const Player*>(entity);
    return player != nullptr && player->abilities.instabuild;
}

} // namespace

// Shapes 0 and 1 are straight, 2 to 5 slopes, 6 to 9 curves. On a slope the lower exit has dy -1
// and the upper one 0, because the callers that use dy to step between tiles first raise y by one.
const std::array<std::array<Minecart::Exit, 2>, 10>& Minecart::exits() {
    static const std::array<std::array<Exit, 2>, 10> table = {{
        {{{0, 0, -1}, {0, 0, 1}}},
        {{{-1, 0, 0}, {1, 0, 0}}},
        {{{-1, -1, 0}, {1, 0, 0}}},
        {{{-1, 0, 0}, {1, -1, 0}}},
        {{{0, 0, -1}, {0, -1, 1}}},
        {{{0, -1, -1}, {0, 0, 1}}},
        {{{0, 0, 1}, {1, 0, 0}}},
        {{{0, 0, 1}, {-1, 0, 0}}},
        {{{0, 0, -1}, {-1, 0, 0}}},
        {{{0, 0, -1}, {1, 0, 0}}},
    }};
    return table;
}

Minecart::Minecart(TileSource& region) : Entity(region, false) {
    entityData.define<int32_t>(kDataHurtTime, 0);
    entityData.define<int32_t>(kDataHurtDir, 1);
    entityData.define<float>(kDataDamage, 0.0f);
    entityData.define<int32_t>(kDataDisplayTile, 0);
    entityData.define<int32_t>(kDataDisplayOffset, 6);
    entityData.define<int8_t>(kDataCustomDisplay, 0);
    rendererId = 34;
    bbWidth = 0.98f;
    bbHeight = 0.7f;
    heightOffset = 0.35f;
    makeStepSound = false;
    blocksBuilding = true;
    setPos(pos);
    _initMovementTracking();
}

// The old positions are set to the start as well, so nothing that compares them sees a jump from
// where the first constructor put the cart.
Minecart::Minecart(TileSource& region, float x, float y, float z) : Minecart(region) {
    setPos(x, y, z);
    motion = Vec3();
    posOld = posPrev = pos;
}

std::unique_ptr<Minecart> Minecart::createMinecart(TileSource& region, float x, float y, float z) {
    return std::make_unique<MinecartRideable>(region, x, y, z);
}

// Replaces whatever interpolation was still running; the client branch of tick plays it out.
void Minecart::lerpTo(const Vec3& position, const Vec2& rotation, int32_t steps) {
    interpolator = EntityInterpolator{position.x, position.y, position.z, rotation.x, rotation.y, steps};
}

// The tile below is tried first because a cart on a slope rides 0.5 to 1.5 above the rail's base,
// often in the tile above the rail. The outputs may be overwritten even when the result is false.
bool Minecart::_railAt(float x, float y, float z, TilePos& at, int32_t& id, int32_t& shape) {
    at = TilePos(Mth::floorToInt(x), Mth::floorToInt(y), Mth::floorToInt(z));
    if (BaseRailTile::isRail(region->getTile(at.below()))) {
        at = at.below();
    }
    id = region->getTile(at);
    if (!BaseRailTile::isRail(id)) {
        return false;
    }
    shape = region->getData(at);
    // Only the low three bits name a golden rail's shape: data 9 gives shape 1.
    if (id == BaseRailTile::kGoldenRail) {
        shape &= 7;
    }
    // Data from a damaged world or a peer may name no shape: off the rails.
    return shape >= 0 && shape < static_cast<int32_t>(exits().size());
}

// Projects the point onto the line between the middles of the two exit sides, where t runs from 0
// at the first exit to 1 at the second.
bool Minecart::getPos(Vec3& out, float x, float y, float z) {
    TilePos at;
    int32_t id = 0;
    int32_t shape = 0;
    if (!_railAt(x, y, z, at, id, shape)) {
        return false;
    }
    const Exit& a = exits()[static_cast<size_t>(shape)][0];
    const Exit& b = exits()[static_cast<size_t>(shape)][1];
    const Vec3 base(static_cast<float>(at.x) + 0.5f, static_cast<float>(at.y) + 0.5f,
                    static_cast<float>(at.z) + 0.5f);
    const Vec3 pa = base + Vec3(a.dx * 0.5f, a.dy * 0.5f, a.dz * 0.5f);
    const Vec3 pb = base + Vec3(b.dx * 0.5f, b.dy * 0.5f, b.dz * 0.5f);
    Vec3 d = pb - pa;
    // The table's half step of 0.5 is doubled so that a slope climbs a full block. For shape 2 on
    // a rail at y 64, pa.y is 64, and the 0.5 added below gives 64.5 at the low end and 65.5 at
    // the high end. Flat track stays at 64.5.
    d.y *= 2.0f;
    float t = 0.0f;
    if (d.x == 0.0f) {
        t = z - static_cast<float>(at.z);
    } else if (d.z == 0.0f) {
        t = x - static_cast<float>(at.x);
    } else {
        // On a curve the squared length of d is 0.5, so doubling the dot product divides by it.
        // For shape 6 the tile's centre gives 0.25 * 2 = 0.5, the middle of the curve.
        t = ((z - pa.z) * d.z + (x - pa.x) * d.x) * 2.0f;
    }
    out = pa + d * t;
    if (d.y < 0.0f) {
        out.y += 1.0f;
    } else if (d.y > 0.0f) {
        out.y += 0.5f;
    }
    return true;
}

bool Minecart::getPosOffs(Vec3& out, float x, float y, float z, float offset) {
    TilePos at;
    int32_t id = 0;
    int32_t shape = 0;
    if (!_railAt(x, y, z, at, id, shape)) {
        return false;
    }
    // The height restarts from the rail's tile, raised by one on a slope, so that the final lookup
    // finds the rail again through its check of the tile below.
    y = static_cast<float>(at.y);
    if (BaseRailTile::isSlope(shape)) {
        y += 1.0f;
    }
    const Exit& a = exits()[static_cast<size_t>(shape)][0];
    const Exit& b = exits()[static_cast<size_t>(shape)][1];
    float dx = static_cast<float>(b.dx - a.dx);
    float dz = static_cast<float>(b.dz - a.dz);
    // Never 0, as the two exits of a shape always differ: 2 on straights and slopes, about 1.41 on
    // curves.
    const float length = std::sqrt(dx * dx + dz * dz);
    dx /= length;
    dz /= length;
    x += dx * offset;
    z += dz * offset;
    const int32_t stepX = Mth::floorToInt(x) - at.x;
    const int32_t stepZ = Mth::floorToInt(z) - at.z;
    // Leaving through the low end drops one block. With shape 2 at x 10.2, y 64 and offset -0.5, x
    // becomes 9.7, the step is -1, and y goes from 65 back to 64.
    if (a.dy != 0 && stepX == a.dx && stepZ == a.dz) {
        y += static_cast<float>(a.dy);
    } else if (b.dy != 0 && stepX == b.dx && stepZ == b.dz) {
        y += static_cast<float>(b.dy);
    }
    return getPos(out, x, y, z);
}

void Minecart::tick() {
    posOld = pos;
    // Clients only play back the host's positions; everything after this is simulation.
    if (level->isClientSide()) {
        interpolator.tick(*this);
        return;
    }
    if (getHurtTime() > 0) {
        setHurtTime(getHurtTime() - 1);
    }
    // Damage fades by one a tick, so only hits close together add up to the breaking point in
    // hurt.
    if (getDamage() > 0.0f) {
        setDamage(getDamage() - 1.0f);
    }
    if (pos.y < -16.0f) {
        outOfWorld();
    }
    motion.y -= 0.04f;

    TilePos at;
    int32_t id = 0;
    int32_t shape = 0;
    if (_railAt(pos.x, pos.y, pos.z, at, id, shape)) {
        moveAlongTrack(at.x, at.y, at.z, id, region->getData(at));
    } else {
        motion.x = std::clamp(motion.x, -kMaxStep, kMaxStep);
        motion.z = std::clamp(motion.z, -kMaxStep, kMaxStep);
        // Uses the ground state from before this move; the air drag below uses the state after it.
        if (onGround) {
            motion *= 0.5f;
        }
        move(motion.x, motion.y, motion.z);
        if (!onGround) {
            motion *= 0.95f;
        }
    }
    checkInsideTiles(0.001f);

    float yaw = yRot;
    const float dx = posOld.x - pos.x;
    const float dz = posOld.z - pos.z;
    // Compares squared distance, so the yaw changes only after a move of more than about 0.03
    // blocks. A nearly still cart keeps its heading.
    if (dx * dx + dz * dz > 0.001f) {
        yaw = std::atan2(dz, dx) * kRadiansToDegrees;
        if (flipped) {
            yaw += 180.0f;
        }
    }
    // A reversal would spin the cart half round. Instead the yaw gets another half turn and
    // flipped remembers it: from yRot 0, a new yaw of 180 becomes 360, which is the same heading.
    const float turn = Mth::wrapDegrees(yaw - yRot);
    if (turn < -170.0f || turn >= 170.0f) {
        yaw += 180.0f;
        flipped = !flipped;
    }
    setRot(yaw, 0.0f);

    if (region != nullptr) {
        const std::vector<Entity*> near = region->getEntities(this, bb.grow(Vec3(0.2f, 0.0f, 0.2f)));
        for (Entity* entity : near) {
            // The neighbour's push runs with this cart as its argument. A cart riding this one is
            // left out.
            if (entity != this && !entity->removed && entity->isType(kType) && entity->isPushable() &&
                entity->riding != this) {
                entity->push(*this);
            }
        }
    }
    updateInWaterState();
}

void Minecart::moveAlongTrack(int32_t x, int32_t y, int32_t z, int32_t railId, int32_t data) {
    fallDistance = 0.0f;
    // The shape is worked out and checked again because this method is public and takes raw data.
    int32_t shape = railId == BaseRailTile::kGoldenRail ? data & 7 : data;
    if (shape < 0 || shape >= static_cast<int32_t>(exits().size())) {
        return;
    }
    Vec3 p0;
    // Taken before the cart moves: the height difference to the point after the move changes the
    // speed further down.
    const bool hadTrackPoint = getPos(p0, pos.x, pos.y, pos.z);
    float cartY = static_cast<float>(y);
    const bool slope = BaseRailTile::isSlope(shape);
    if (slope) {
        cartY += 1.0f;
    }
    // Each slope pulls toward its lower exit, the one with dy -1.
    switch (shape) {
    case 2: motion.x -= kSlope; break;
    case 3: motion.x += kSlope; break;
    case 4: motion.z += kSlope; break;
    case 5: motion.z -= kSlope; break;
    default: break;
    }

    const Exit& a = exits()[static_cast<size_t>(shape)][0];
    const Exit& b = exits()[static_cast<size_t>(shape)][1];
    float dirX = static_cast<float>(b.dx - a.dx);
    float dirZ = static_cast<float>(b.dz - a.dz);
    const float dirLength = std::sqrt(dirX * dirX + dirZ * dirZ);
    // Picks the exit the cart is already heading for, then turns its whole horizontal speed that
    // way. On an x rail, motion (-0.3, 0.4) becomes (-0.5, 0), so curves cost no speed.
    if (motion.x * dirX + motion.z * dirZ < 0.0f) {
        dirX = -dirX;
        dirZ = -dirZ;
    }
    const float speed = std::min(std::sqrt(_horizontalSpeedSqr(motion)), kMaxTrackSpeed);
    motion.x = speed * dirX / dirLength;
    motion.z = speed * dirZ / dirLength;

    if (!riders.empty()) {
        // The first rider can nudge a cart slower than 0.1 by pressing forward; yaw 0 pushes
        // toward +z. The nudge follows the rider's view, and the next tick on a rail turns it
        // along the track.
        if (const auto* mob = dynamic_cast<const Mob*>(riders.front());
            mob != nullptr && mob->forwardInput > 0.0f && _horizontalSpeedSqr(motion) < 0.01f) {
            const SineTable& table = SineTable::instance();
            const float yaw = mob->yRot * kDegreesToRadians;
            motion.x -= table.sin(yaw) * 0.1f;
            motion.z += table.cos(yaw) * 0.1f;
        }
    }

    // Same projection as in getPos, used here to pull the cart onto the centre line before it
    // moves.
    const float x0 = static_cast<float>(x) + 0.5f + static_cast<float>(a.dx) * 0.5f;
    const float z0 = static_cast<float>(z) + 0.5f + static_cast<float>(a.dz) * 0.5f;
    const float x1 = static_cast<float>(x) + 0.5f + static_cast<float>(b.dx) * 0.5f;
    const float z1 = static_cast<float>(z) + 0.5f + static_cast<float>(b.dz) * 0.5f;
    const float ddx = x1 - x0;
    const float ddz = z1 - z0;
    float t = 0.0f;
    if (ddx == 0.0f) {
        t = pos.z - static_cast<float>(z);
    } else if (ddz == 0.0f) {
        t = pos.x - static_cast<float>(x);
    } else {
        t = ((pos.x - x0) * ddx + (pos.z - z0) * ddz) * 2.0f;
    }
    setPos(x0 + ddx * t, cartY + heightOffset + 0.00001f, z0 + ddz * t);

    float stepX = motion.x;
    float stepZ = motion.z;
    // A rider shortens only the step, not the stored motion: at 0.5 a ridden cart moves 0.375, an
    // empty one the full 0.4.
    if (!riders.empty()) {
        stepX *= 0.75f;
        stepZ *= 0.75f;
    }
    move(std::clamp(stepX, -kMaxStep, kMaxStep), 0.0f, std::clamp(stepZ, -kMaxStep, kMaxStep));

    const int32_t columnX = Mth::floorToInt(pos.x) - x;
    const int32_t columnZ = Mth::floorToInt(pos.z) - z;
    // Only lower exits have a nonzero dy, so this lowers the cart by one as it leaves a slope's
    // foot. Leaving at the top needs no change, since cartY was already raised.
    if (a.dy != 0 && columnX == a.dx && columnZ == a.dz) {
        setPos(pos.x, pos.y + static_cast<float>(a.dy), pos.z);
    } else if (b.dy != 0 && columnX == b.dx && columnZ == b.dz) {
        setPos(pos.x, pos.y + static_cast<float>(b.dy), pos.z);
    }

    motion.y = 0.0f;
    // Over 20 ticks an empty cart keeps about 44 percent of its speed, a ridden one about 94
    // percent.
    const float drag = riders.empty() ? 0.96f : 0.997f;
    motion.x *= drag;
    motion.z *= drag;

    Vec3 p1;
    if (hadTrackPoint && getPos(p1, pos.x, pos.y, pos.z)) {
        const float current = std::sqrt(_horizontalSpeedSqr(motion));
        if (current > 0.0f) {
            // Going down 0.4 blocks adds 0.02 to the speed, and climbing takes it away. A slow
            // cart may get a negative value, which reverses the motion so that it rolls back. The
            // test for a speed above 0 prevents a division by zero.
            const float next = current + (p0.y - p1.y) * 0.05f;
            motion.x = motion.x / current * next;
            motion.z = motion.z / current * next;
        }
        setPos(pos.x, p1.y, pos.z);
    }

    const int32_t newX = Mth::floorToInt(pos.x);
    const int32_t newZ = Mth::floorToInt(pos.z);
    // On entering another tile the motion is lined up with the step taken: leaving a curve toward
    // +x with (0.2, -0.2) gives about (0.28, 0).
    if (newX != x || newZ != z) {
        const float current = std::sqrt(_horizontalSpeedSqr(motion));
        motion.x = static_cast<float>(newX - x) * current;
        motion.z = static_cast<float>(newZ - z) * current;
    }

    if (railId == BaseRailTile::kGoldenRail) {
        const float current = std::sqrt(_horizontalSpeedSqr(motion));
        // A moving cart gains 0.06 along its motion, for example 0.1 to 0.16. One almost at rest
        // on flat, straight track is started away from a solid tile at its end; with both ends
        // solid, the lower coordinate is tested first and decides.
        if (current > 0.01f) {
            motion.x += motion.x / current * 0.06f;
            motion.z += motion.z / current * 0.06f;
        } else if (shape == 1) {
            if (region->isSolidBlockingTile(x - 1, y, z)) {
                motion.x = 0.02f;
            } else if (region->isSolidBlockingTile(x + 1, y, z)) {
                motion.x = -0.02f;
            }
        } else if (shape == 0) {
            if (region->isSolidBlockingTile(x, y, z - 1)) {
                motion.z = 0.02f;
            } else if (region->isSolidBlockingTile(x, y, z + 1)) {
                motion.z = -0.02f;
            }
        }
    }
}

bool Minecart::canInteractWith(Player& player) {
    return player.riding == nullptr && player.isAlive();
}

std::string Minecart::getInteractText(Player&) {
    return I18n::get("action.interact.ride.minecart");
}

void Minecart::push(Entity& other) {
    if (level->isClientSide() || hasRider(other)) {
        return;
    }
    // The rider check keeps a second mob from boarding, and the speed must be above 0.1. The push
    // below still follows after boarding.
    if (other.isMob() && !other.isType(kEntityTypePlayer) && getType() == 0 && riders.empty() &&
        _horizontalSpeedSqr(motion) > 0.01f) {
        other.startRiding(*this);
    }
    const float dx = other.pos.x - pos.x;
    const float dz = other.pos.z - pos.z;
    const float d2 = dx * dx + dz * dz;
    // Closer than 0.01 blocks there is no usable direction, and dividing by the distance would
    // blow up.
    if (d2 < 0.0001f) {
        return;
    }
    const float d = std::sqrt(d2);
    const float ux = dx / d;
    const float uz = dz / d;
    // With pushthrough 0 the strength is 0.05 up to one block apart and falls with distance beyond
    // that: 0.025 at two blocks.
    const float f = std::min(1.0f / d, 1.0f) * 0.1f * (1.0f - pushthrough) * 0.5f;
    const float px = ux * f;
    const float pz = uz * f;
    if (!other.isType(kType)) {
        push(-px, 0.0f, -pz);
        other.push(px * 0.25f, 0.0f, pz * 0.25f);
        return;
    }
    const SineTable& table = SineTable::instance();
    const float yaw = yRot * kDegreesToRadians;
    // Compares the line between the carts with this cart's yaw; more than about 37 degrees off, as
    // for carts side by side, they do not affect each other.
    if (std::abs(ux * table.cos(yaw) + uz * table.sin(yaw)) < 0.8f) {
        return;
    }
    // The mean has to be taken before both motions are cut to a fifth. With 0.4 and 0 the mean is
    // 0.2, and the carts keep 0.08 and 0 of their own before the pushes.
    const float mx = (motion.x + other.motion.x) * 0.5f;
    const float mz = (motion.z + other.motion.z) * 0.5f;
    motion.x *= 0.2f;
    motion.z *= 0.2f;
    other.motion.x *= 0.2f;
    other.motion.z *= 0.2f;
    push(mx - px, 0.0f, mz - pz);
    other.push(mx + px, 0.0f, mz + pz);
}

bool Minecart::hurt(const EntityDamageSource& source, int32_t damage) {
    if (level->isClientSide() || removed) {
        return true;
    }
    setHurtDir(-getHurtDir());
    setHurtTime(10);
    markHurt();
    setDamage(getDamage() + static_cast<float>(damage) * 10.0f);
    Entity* attacker = source.getEntity();
    // Damage with no entity behind it destroys the cart at once, whatever its amount, and drops
    // nothing.
    if (attacker == nullptr) {
        level->addParticle(ParticleType::Smoke, pos, Vec3(), 0);
        remove();
        return true;
    }
    const bool creative = _isPlayerInstabuild(attacker);
    // Breaking needs more than 40: a single hit of 4 reaches exactly 40 and the cart holds, while
    // a 5 breaks it. A creative player breaks it with any hit.
    if (!creative && getDamage() <= 40.0f) {
        return true;
    }
    const ItemInstance item(kItemId, 1, 0);
    // A creative player's hit yields no item unless the cart has a name.
    breakVehicle(*this, !creative || !customName.empty() ? &item : nullptr);
    return true;
}

void Minecart::animateHurt() {
    setHurtDir(-getHurtDir());
    setHurtTime(10);
    setDamage(getDamage() * 11.0f);
}

const Tile* Minecart::getDisplayTile() const {
    if (!hasCustomDisplay()) {
        return nullptr;
    }
    const int32_t id = entityData.getInt(kDataDisplayTile) & 0xFFFF;
    // The range check keeps the index into the tile table within 1 to 254; other ids show nothing.
    return id >= 1 && id <= 254 ? Tile::tiles[id] : nullptr;
}

int32_t Minecart::getDisplayData() const {
    if (!hasCustomDisplay()) {
        return 0;
    }
    // The data sits in the upper 16 bits: id 5 with data 2 is stored as 131077. The unsigned shift
    // keeps large data from coming back negative.
    return static_cast<int32_t>(static_cast<uint32_t>(entityData.getInt(kDataDisplayTile)) >> 16);
}

int32_t Minecart::getDisplayOffset() const {
    return hasCustomDisplay() ? entityData.getInt(kDataDisplayOffset) : 6;
}

void Minecart::setDisplayTile(int32_t id) {
    // Read before the flag is set: while no custom display is on, this gives 0, so old upper bits
    // are not carried over.
    const auto data = static_cast<uint32_t>(getDisplayData()) << 16;
    entityData.set<int32_t>(kDataDisplayTile,
                            static_cast<int32_t>(data | (static_cast<uint32_t>(id) & 0xFFFF)));
    entityData.set<int8_t>(kDataCustomDisplay, 1);
}

void Minecart::setDisplayData(int32_t data) {
    const auto id = static_cast<uint32_t>(entityData.getInt(kDataDisplayTile)) & 0xFFFF;
    // Likewise drops a stored id that was not in use.
    const uint32_t tileId = hasCustomDisplay() ? id : 0;
    entityData.set<int32_t>(kDataDisplayTile,
                            static_cast<int32_t>(tileId | ((static_cast<uint32_t>(data) & 0xFFFF) << 16)));
    entityData.set<int8_t>(kDataCustomDisplay, 1);
}

void Minecart::setDisplayOffset(int32_t offset) {
    entityData.set<int32_t>(kDataDisplayOffset, offset);
    // An offset alone also turns the display on; with the stored id still 0, getDisplayTile then
    // returns null.
    entityData.set<int8_t>(kDataCustomDisplay, 1);
}

void Minecart::addAdditionalSaveData(CompoundTag& tag) {
    if (hasCustomDisplay()) {
        tag.putByte("CustomDisplayTile", 1);
        const Tile* tile = getDisplayTile();
        // An id that names no tile is saved as 0.
        tag.putInt("DisplayTile", tile != nullptr ? static_cast<int32_t>(tile->id) : 0);
        tag.putInt("DisplayData", getDisplayData());
        tag.putInt("DisplayOffset", getDisplayOffset());
    }
    if (!customName.empty()) {
        tag.putString("CustomName", customName);
    }
}

void Minecart::readAdditionalSaveData(const CompoundTag& tag) {
    if (tag.getByte("CustomDisplayTile") != 0) {
        // Each setter keeps the half written by the other, so the id survives setting the data.
        setDisplayTile(tag.getInt("DisplayTile"));
        setDisplayData(tag.getInt("DisplayData"));
        setDisplayOffset(tag.getInt("DisplayOffset"));
    }
    if (tag.contains("CustomName", Tag::String) && !tag.getString("CustomName").empty()) {
        customName = tag.getString("CustomName");
    }
}

// True means the use was handled. The rider using their own cart changes nothing, and a cart taken
// by someone else refuses. A client answers true without mounting, as the host does the seating.
bool MinecartRideable::interactWith(Player& player) {
    if (hasRider(player)) {
        return true;
    }
    if (!riders.empty()) {
        return false;
    }
    if (!level->isClientSide()) {
        player.startRiding(*this);
    }
    return true;
}
