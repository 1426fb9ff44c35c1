/*
 * Simulates an arrow from launch to removal. The constructors define the synchronised data, let
 * _init fill in the defaults and the bow's levels, then usually place the arrow and call shoot,
 * which turns a direction into motion and angles. Each tick either keeps the arrow stuck, releases
 * it because its tile changed, or hands it to _fly, which looks for a hit on the path and passes
 * an entity to _hitEntity. The inGround flag selects the branch, while stuckTile and
 * stuckTileValue record what holds the arrow. Owner and enchantment levels live in entityData, so
 * hits, pickup and saving all read the same values.
 */
#include "world/entity/projectile/Arrow.h"

#include "Core/Math/HitResult.h"
#include "Core/Math/Mth.h"
#include "Core/Math/SineTable.h"
#include "nbt/CompoundTag.h"
#include "util/Random.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/EntityRandom.h"
#include "world/entity/Mob.h"
#include "world/entity/player/Player.h"
#include "world/entity/projectile/FlightHit.h"
#include "world/entity/projectile/OwnerLookup.h"
#include "world/item/ItemInstance.h"
#include "world/item/enchanting/EnchantHelper.h"
#include "world/level/Level.h"
#include "world/level/ParticleType.h"
#include "world/level/TileSource.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/TntTile.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace {

constexpr float kDegrees = 57.295776f;
constexpr EntityType kEnderManType = 0xB26;
constexpr auto kParticleCrit = static_cast<ParticleType>(2);
// Enchantment ids for EnchantHelper. They equal the kDataPower to kDataInfinity slot numbers, but
// the two sets are separate: these pick a level on the bow, those pick a slot in entityData.
constexpr int32_t kEnchantPower = 18;
constexpr int32_t kEnchantPunch = 19;
constexpr int32_t kEnchantFlame = 20;
constexpr int32_t kEnchantInfinity = 21;

// An angle in degrees in sine-table units.
float _tableUnits(float degrees) {
    // Degrees go to radians first, then to table steps. Callers add 16384, a quarter turn, to read
    // a cosine from the sine table.
    return degrees * 0.017453292f * SineTable::kScale;
}

// Yaw 0 points along +z and 90 along +x. This is the opposite sign to a shooter's yaw, where 90
// launches along -x, so the two must not be mixed.
float _yawOf(const Vec3& v) {
    return std::atan2(v.x, v.z) * kDegrees;
}

// Upward motion gives a positive pitch, whereas a shooter looking up has a negative one.
float _pitchOf(const Vec3& v) {
    return std::atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z)) * kDegrees;
}

} // namespace

Arrow::Arrow(TileSource& region) : Entity(region, false) {
    _defineSynchedData();
    _init(nullptr, nullptr);
}

Arrow::Arrow(Mob& shooter, float power, const ItemInstance* bow) : Entity(*shooter.region, false) {
    player = shooter.getEntityTypeId() == kEntityTypePlayer;
    // Must come before _init, which already writes to these items.
    _defineSynchedData();
    _init(&shooter, bow);
    const Vec2 rotation = shooter.getRotation();
    const float yaw = rotation.y;
    const float pitch = rotation.x;
    const Vec3& from = shooter.getPos();
    moveTo(from.x, from.y + shooter.getHeadHeight(), from.z, yaw, pitch);
    const SineTable& table = SineTable::instance();
    const float yawUnits = _tableUnits(yaw);
    const float pitchUnits = _tableUnits(pitch);
    const float sinYaw = table.at(yawUnits);
    const float cosYaw = table.at(yawUnits + 16384.0f);
    Vec3 at = pos;
    // Moves the start 0.16 to the shooter's right and 0.1 below head height. At yaw 0 the arrow
    // flies along +z and starts 0.16 towards -x.
    at.x -= cosYaw * 0.16f;
    at.y -= 0.1f;
    at.z -= sinYaw * 0.16f;
    setPos(at);
    heightOffset = 0.0f;
    const float cosPitch = table.at(pitchUnits + 16384.0f);
    // The direction already has length 1, so the launch speed is about power * 1.5: a power of 2
    // gives 3 blocks per tick. shoot also replaces the angles that moveTo set.
    shoot(-sinYaw * cosPitch, -table.at(pitchUnits), cosYaw * cosPitch, power * 1.5f, 1.0f);
}

Arrow::Arrow(Mob& shooter, Mob& target, float power, float inaccuracy) : Entity(*shooter.region, false) {
    player = shooter.getEntityTypeId() == kEntityTypePlayer;
    _defineSynchedData();
    _init(&shooter, nullptr);
    const Vec3& from = shooter.getPos();
    const Vec3& to = target.getPos();
    const float y = from.y + shooter.getHeadHeight() - 0.1f;
    const float dx = to.x - from.x;
    const float dz = to.z - from.z;
    // The aim point lies 0.7 below the target's head height, measured from the arrow's own
    // starting height.
    const float dy = to.y + target.getHeadHeight() - 0.7f - y;
    const float horizontal = std::sqrt(dx * dx + dz * dz);
    // Both the start offset and the direction divide by this distance. With the target straight
    // above or below, the arrow is neither moved to the shooter nor launched.
    if (horizontal < 1e-7f) {
        return;
    }
    const float yaw = std::atan2(dz, dx) * 180.0f / 3.1415927f - 90.0f;
    const float pitch = -(std::atan2(dy, horizontal) * 180.0f / 3.1415927f);
    // Starts one block from the shooter, horizontally towards the target.
    moveTo(from.x + dx / horizontal, y, from.z + dz / horizontal, yaw, pitch);
    heightOffset = 0.0f;
    // The lift grows with distance to offset gravity: a target 10 blocks away is aimed at 2 blocks
    // higher. Here power is the speed itself, without the bow's factor of 1.5.
    shoot(dx, dy + horizontal * 0.2f, dz, power, inaccuracy);
}

void Arrow::_defineSynchedData() {
    entityData.define<int8_t>(kDataPower, 0);
    entityData.define<int8_t>(kDataPunch, 0);
    entityData.define<int8_t>(kDataFlame, 0);
    entityData.define<int8_t>(kDataInfinity, 0);
    entityData.define<int64_t>(kDataOwner, 0);
}

// Shared by all constructors. The bow's levels have to be stored before the flame check at the
// end, which reads them back from entityData.
void Arrow::_init(Mob* shooter, const ItemInstance* bow) {
    _reset();
    setEnchantmentsFromBow(bow);
    rendererId = 25;
    setSize(0.5f, 0.5f);
    setPos(pos);
    shake = 0;
    critical = false;
    stuckTile = TilePos(-1, -1, -1);
    stuckTileValue = FullTile::AIR;
    inGround = false;
    life = 0;
    flightTime = 0;
    entityData.set<int64_t>(kDataOwner, shooter != nullptr ? shooter->getOrCreateUniqueID() : 0);
    if (entityData.getByte(kDataFlame) != 0) {
        setOnFire(100);
    }
}

void Arrow::setEnchantmentsFromBow(const ItemInstance* bow) {
    const auto level = [bow](int32_t id) {
        return static_cast<int8_t>(bow != nullptr ? EnchantHelper::getEnchantLevel(id, *bow) : 0);
    };
    entityData.set<int8_t>(kDataPower, level(kEnchantPower));
    entityData.set<int8_t>(kDataPunch, level(kEnchantPunch));
    entityData.set<int8_t>(kDataFlame, level(kEnchantFlame));
    entityData.set<int8_t>(kDataInfinity, level(kEnchantInfinity));
}

// The direction needs a length above zero, since it is divided by it. Noise is added to the unit
// vector before scaling by power, so the angular spread does not depend on speed.
void Arrow::shoot(float x, float y, float z, float power, float inaccuracy) {
    const float length = std::sqrt(x * x + y * y + z * z);
    const Vec3 unit(x / length, y / length, z / length);
    Random& random = EntityRandom::shared();
    // Separate statements fix the order of the draws; C++ leaves the order open for calls placed
    // inside the constructor's arguments.
    const float g1 = random.nextGaussian();
    const float g2 = random.nextGaussian();
    const float g3 = random.nextGaussian();
    const float spread = 0.0075f * inaccuracy;
    motion =
        Vec3((unit.x + g1 * spread) * power, (unit.y + g2 * spread) * power, (unit.z + g3 * spread) * power);
    // The previous angles are set as well, so the arrow does not appear to swing round from its
    // old heading.
    yRot = yRotO = _yawOf(motion);
    xRot = xRotO = _pitchOf(motion);
    life = 0;
}

void Arrow::lerpMotion(const Vec3& value) {
    motion = value;
    // Two previous angles of exactly 0 mean no heading has been set yet. Later updates change just
    // the motion, and _fly eases the angles after it.
    if (xRotO == 0.0f && yRotO == 0.0f) {
        yRot = yRotO = _yawOf(value);
        xRot = xRotO = _pitchOf(value);
        moveTo(pos.x, pos.y, pos.z, yRot, xRot);
        life = 0;
    }
}

void Arrow::tick() {
    if (!level->isClientSide()) {
        setStatusFlag(kFlagOnFire, fireTicks > 0);
    }
    baseTick();
    if (xRotO == 0.0f && yRotO == 0.0f) {
        yRot = yRotO = _yawOf(motion);
        xRot = xRotO = _pitchOf(motion);
    }
    if (shake > 0) {
        --shake;
    }
    if (inGround) {
        motion = Vec3();
        // Read once, before any ignition. In the tick that lights the TNT, the comparison below
        // therefore still sees the old tile, and the arrow is released on a later tick.
        const FullTile there = region->getTileAndData(stuckTile);
        const auto* tnt = dynamic_cast<const TntTile*>(Tile::tnt);
        if (isOnFire() && tnt != nullptr && there.id == tnt->id) {
            tnt->ignite(*region, stuckTile.x, stuckTile.y, stuckTile.z, this);
            FullTile air = FullTile::AIR;
            region->setTileAndData(stuckTile, air, kUpdateAll | kUpdatePassThrough);
        }
        if (there == stuckTileValue) {
            // life counts ticks in the same unchanged tile; a release sets it back to 0, so the
            // next tile gives the full lifespan again.
            if (++life == kLifespan) {
                remove();
            }
            return;
        }
        Random& random = EntityRandom::shared();
        inGround = false;
        motion.x *= random.nextFloat() * 0.2f;
        motion.y *= random.nextFloat() * 0.2f;
        motion.z *= random.nextFloat() * 0.2f;
        life = 0;
        flightTime = 0;
        return;
    }
    _fly();
}

void Arrow::_fly() {
    ++flightTime;
    const FullTile there = region->getTileAndData(stuckTile);
    if (there.id != 0) {
        if (const Tile* tile = Tile::tiles[there.id]) {
            AABB buffer;
            const AABB& box =
                tile->getAABB(*region, stuckTile.x, stuckTile.y, stuckTile.z, buffer, there.data, false, 0);
            if (!box.empty && box.contains(pos)) {
                // This does not end the current flight step; the stuck branch of tick takes over
                // from the next tick.
                inGround = true;
            }
        }
    }

    const Vec3 from = pos;
    Vec3 to = pos + motion;
    HitResult tileHit;
    region->clip(tileHit, from, to, false, true);
    if (tileHit.isHit()) {
        // Cutting the path at the tile keeps entities behind it from being hit.
        to = tileHit.pos;
    }

    const EntityUniqueID owner = entityData.getInt64(kDataOwner);
    // flightTime was already raised above, so the owner's grace flag is true for flight ticks 1 to
    // 4.
    Entity* best = findFlightHit(*this, from, to, flightTime < kOwnerGraceTicks, [owner](Entity& candidate) {
        return candidate.getOrCreateUniqueID() == owner;
    });

    Random& random = EntityRandom::shared();
    // An entity found on the shortened path wins over the tile. After a bounce, the motion changed
    // by _hitEntity is what moves the arrow below.
    if (best != nullptr) {
        _hitEntity(*best);
    } else if (tileHit.isHit()) {
        stuckTile = tileHit.tile;
        stuckTileValue = region->getTileAndData(tileHit.tile);
        // Motion becomes the rest of the way to the hit point, and pos is then pulled back 0.05
        // along it. The shared move below thus ends just short of the surface: from x 10 with a
        // hit at 10.8, pos becomes 9.95 and finally 10.75.
        motion = tileHit.pos - pos;
        const float length = motion.length();
        if (length > 0.0f) {
            pos = pos - motion * (0.05f / length);
        }
        playSound("random.bowhit", 1.0f, 1.2f / (random.nextFloat() * 0.2f + 0.9f));
        inGround = true;
        shake = kShakeTime;
        critical = false;
    }

    if (critical) {
        for (int i = 0; i < 4; ++i) {
            const float share = static_cast<float>(i) / 4.0f;
            level->addParticle(kParticleCrit, pos + motion * share,
                               Vec3(-motion.x, 0.2f - motion.y, -motion.z), 0);
        }
    }
    pos = pos + motion;
    // Turns a fifth of the way to the flight direction each tick: from 10 towards 30 degrees gives
    // 14.
    xRot = xRotO + (_pitchOf(motion) - xRotO) * 0.2f;
    yRot = yRotO + (_yawOf(motion) - yRotO) * 0.2f;
    float drag = 0.99f;
    if (isInWater()) {
        for (int i = 0; i < 4; ++i) {
            level->addParticle(ParticleType::Bubble, pos - motion * 0.25f, motion, 0);
        }
        drag = 0.6f;
    }
    // Drag applies before gravity, so a vertical speed of 1 in air becomes 0.99 - 0.05 = 0.94.
    motion = motion * drag;
    motion.y -= 0.05f;
    setPos(pos);
}

// Damage is speed times factor, rounded up. At speed 3 without power that is 6, and with power 1
// it is 3 * 2.5 = 7.5, so 8.
void Arrow::_hitEntity(Entity& target) {
    Random& random = EntityRandom::shared();
    const float speed = motion.length();
    const float factor = 2.0f + 0.5f * static_cast<float>(entityData.getByte(kDataPower));
    // A motion from a peer may be anything: the damage stays within int32.
    int64_t damage = std::max(Mth::truncToInt(std::ceil(speed * factor)), 0);
    if (critical) {
        // Adds 0 up to damage / 2 + 1, so a base of 6 ends between 6 and 10. The + 2 also keeps
        // the divisor above zero when damage is 0.
        damage += random._genRandInt32() % static_cast<uint32_t>(damage / 2 + 2);
    }
    damage = std::min<int64_t>(damage, INT32_MAX);
    bool hurt = false;
    if (Entity* shooter = findOwnerEntity(*this, entityData.getInt64(kDataOwner))) {
        const EntityDamageByChildEntitySource source(EntityDamageSource::kCauseProjectile, *shooter, *this);
        hurt = target.hurt(source, static_cast<int32_t>(damage));
    } else {
        // Without a shooter to be found, the arrow itself is named as the one that caused the
        // damage.
        const EntityDamageByEntitySource source(EntityDamageSource::kCauseProjectile, *this);
        hurt = target.hurt(source, static_cast<int32_t>(damage));
    }
    if (!hurt) {
        // A refused hit sends the arrow back at a tenth of its speed. yRotO turns too because _fly
        // eases from it right afterwards, and the reset flightTime renews the owner's grace.
        motion = motion * -0.1f;
        yRot += 180.0f;
        yRotO += 180.0f;
        flightTime = 0;
        return;
    }
    if (target.isType(kEntityTypeMob)) {
        // Arrows from an infinity bow are not counted on the mob.
        if (auto* mob = dynamic_cast<Mob*>(&target); mob != nullptr && !hasInfinity()) {
            ++mob->arrowCount;
        }
        playSound("random.bowhit", 1.0f, 1.2f / (random.nextFloat() * 0.2f + 0.9f));
        if (isOnFire() && target.getEntityTypeId() != kEnderManType) {
            target.setOnFire(5);
        }
    }
    remove();
}

void Arrow::playerTouch(Player& toucher) {
    if (level->isClientSide() || !inGround || !player || shake > 0) {
        return;
    }
    // An infinity arrow vanishes with the pickup sound but gives no item.
    if (hasInfinity()) {
        _playPop();
        remove();
        return;
    }
    ItemInstance arrow(kArrowItem, 1, 0);
    // If the inventory does not take the item, the arrow stays and can be touched again.
    if (toucher.inventory.add(arrow)) {
        _playPop();
        remove();
    }
}

void Arrow::_playPop() {
    Random& random = EntityRandom::shared();
    const float r1 = random.nextFloat();
    const float r2 = random.nextFloat();
    // The pitch lies between 0.6 and 3.4, centred on 2.
    level->playSound(*this, "random.pop", 0.2f, ((r1 - r2) * 0.7f + 1.0f) * 2.0f);
}

void Arrow::readAdditionalSaveData(const CompoundTag& tag) {
    stuckTile = TilePos(tag.getShort("xTile"), tag.getShort("yTile"), tag.getShort("zTile"));
    // The unsigned casts restore values above 127: a tile id of 200 is stored as the byte -56 and
    // read back as 200.
    stuckTileValue =
        FullTile(static_cast<uint8_t>(tag.getByte("inTile")), static_cast<uint8_t>(tag.getByte("inData")));
    shake = tag.getByte("shake");
    inGround = tag.getByte("inGround") == 1;
    player = tag.getByte("player") != 0;
    entityData.set<int8_t>(kDataPower, tag.getByte("enchantPower"));
    entityData.set<int8_t>(kDataPunch, tag.getByte("enchantPunch"));
    entityData.set<int8_t>(kDataFlame, tag.getByte("enchantFlame"));
    entityData.set<int8_t>(kDataInfinity, tag.getByte("enchantInfinity"));
    entityData.set<int64_t>(kDataOwner, tag.getInt64("OwnerID"));
}

// life, flightTime and critical are not written, so a loaded arrow that is stuck starts its
// lifespan again from 0.
void Arrow::addAdditionalSaveData(CompoundTag& tag) {
    tag.putShort("xTile", static_cast<int16_t>(stuckTile.x));
    tag.putShort("yTile", static_cast<int16_t>(stuckTile.y));
    tag.putShort("zTile", static_cast<int16_t>(stuckTile.z));
    tag.putByte("inTile", static_cast<int8_t>(stuckTileValue.id));
    tag.putByte("inData", static_cast<int8_t>(stuckTileValue.data));
    tag.putByte("shake", static_cast<int8_t>(shake));
    tag.putByte("inGround", inGround ? 1 : 0);
    tag.putByte("player", player ? 1 : 0);
    tag.putByte("enchantPower", entityData.getByte(kDataPower));
    tag.putByte("enchantPunch", entityData.getByte(kDataPunch));
    // Flame and infinity are saved as 0 or 1, which is enough because this class tests them just
    // for being nonzero; power and punch keep their level.
    tag.putByte("enchantFlame", entityData.getByte(kDataFlame) != 0 ? 1 : 0);
    tag.putByte("enchantInfinity", entityData.getByte(kDataInfinity) != 0 ? 1 : 0);
    tag.putInt64("OwnerID", entityData.getInt64(kDataOwner));
}
