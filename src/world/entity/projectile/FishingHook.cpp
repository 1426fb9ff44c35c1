/*
 * Simulates a cast fishing hook from throw to reel-in. tick() floats the hook, then either follows
 * pending network steps or sweeps for a hit and moves. On the host, a hook in water runs three
 * countdowns in turn: a wait, a fish's approach, and a nibble, during which retrieve() yields a
 * catch. The host writes the fish's offsets to synchronised data and broadcasts events, which
 * handleEntityEvent turns into particles and sound. Player and hook know each other by id only, so
 * the player's copy has to be cleared when the hook goes.
 */
#include "world/entity/projectile/FishingHook.h"

#include "Core/Math/Mth.h"
#include "Core/Math/SineTable.h"
#include "Core/Math/TilePos.h"
#include "nbt/CompoundTag.h"
#include "util/Random.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/item/ItemEntity.h"
#include "world/entity/player/Player.h"
#include "world/entity/projectile/FishReward.h"
#include "world/entity/projectile/FlightHit.h"
#include "world/entity/projectile/OwnerLookup.h"
#include "world/item/ItemInstance.h"
#include "world/item/enchanting/EnchantHelper.h"
#include "world/level/Level.h"
#include "world/level/ParticleType.h"
#include "world/level/TileSource.h"
#include "world/level/Weather.h"
#include "world/level/biome/Biome.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/material/Material.h"

#include <bit>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr float kDegrees = 57.295776f;
constexpr float kDegreesToRadians = 0.017453292f;
constexpr auto kParticleWake = static_cast<ParticleType>(19);

// Whole turns onto `old` until now - old lies in [-180, 180); an old angle
// that is not finite, or many turns away, takes the new one.
void _alignTurns(float& old, float now) {
    // The bound limits the loops below to about 64 rounds, and the finite test keeps an infinite
    // angle from looping for ever. With old 350 and now 10, old becomes -10.
    if (!std::isfinite(old) || !std::isfinite(now) || std::abs(now - old) > 360.0f * 64.0f) {
        old = now;
        return;
    }
    while (now - old < -180.0f) {
        old -= 360.0f;
    }
    while (now - old >= 180.0f) {
        old += 360.0f;
    }
}

bool _isWater(TileSource& region, const TilePos& pos) {
    return &region.getMaterial(pos) == Material::water;
}

} // namespace

FishingHook::FishingHook(TileSource& region) : Entity(region, false) {
    _init(-1, nullptr);
}

FishingHook::FishingHook(TileSource& region, EntityUniqueID owner, const ItemInstance* rod)
    : Entity(region, false) {
    // Must come first: getOwner below reads the owner id that _init stores in the entity data.
    _init(owner, rod);
    if (Entity* angler = getOwner()) {
        const Vec2 rotation = angler->getRotation();
        const Vec3& from = angler->getPos();
        moveTo(from.x, from.y + angler->getHeadHeight(), from.z, rotation.y, rotation.x);
    }
    const SineTable& table = SineTable::instance();
    const float yaw = yRot * kDegreesToRadians;
    const float pitch = xRot * kDegreesToRadians;
    Vec3 at = pos;
    // Starts the hook 0.16 to one side of the line of sight and a little below the head: at yaw 0,
    // where the throw goes along +z, it is moved towards -x.
    at.x -= table.cos(yaw) * 0.16f;
    at.z -= table.sin(yaw) * 0.16f;
    at.y -= 0.1f;
    setPos(at);
    // The factor 0.4 does not affect the speed, since shoot() brings the direction to unit length.
    const Vec3 direction(-table.sin(yaw) * table.cos(pitch) * 0.4f, -table.sin(pitch) * 0.4f,
                         table.cos(yaw) * table.cos(pitch) * 0.4f);
    shoot(direction);
}

FishingHook::~FishingHook() {
    // The owner may no longer be found at this point, so null is passed and the level's players
    // are searched for this hook's id.
    _releaseOwner(nullptr);
}

void FishingHook::_init(EntityUniqueID owner, const ItemInstance* rod) {
    _reset();
    rendererId = 26;
    setSize(0.5f, 0.5f);
    setPos(pos);
    entityData.define<float>(kDataFishX, 0.0f);
    entityData.define<float>(kDataFishZ, 0.0f);
    entityData.define<float>(kDataFishHeading, 0.0f);
    entityData.define<int8_t>(kDataLure, 0);
    entityData.define<int8_t>(kDataLuck, 0);
    entityData.define<int64_t>(kDataOwner, owner);
    // Writes to the lure and luck items, so it has to follow their definition.
    setEnchantLevels(rod);
}

void FishingHook::setEnchantLevels(const ItemInstance* rod) {
    const auto level = [rod](int32_t id) {
        // No rod counts as level 0 for both enchantments.
        return static_cast<int8_t>(rod != nullptr ? EnchantHelper::getEnchantLevel(id, *rod) : 0);
    };
    entityData.set<int8_t>(kDataLure, level(kEnchantLure));
    entityData.set<int8_t>(kDataLuck, level(kEnchantLuck));
}

void FishingHook::_releaseOwner(Entity* owner) {
    // Only players keep a hook's id; a player may have cast another hook
    // since this one, which keeps its own.
    if (level == nullptr || level->destroying || uniqueId == -1) {
        return;
    }
    if (owner != nullptr) {
        if (owner->isType(kEntityTypePlayer)) {
            auto& angler = static_cast<Player&>(*owner);
            // The comparison protects a newer cast: if the player already holds another hook's id,
            // that id stays.
            if (angler.fishingHookId == uniqueId) {
                angler.fishingHookId = -1;
            }
        }
        return;
    }
    for (const std::unique_ptr<Player>& angler : level->players) {
        if (angler->fishingHookId == uniqueId) {
            angler->fishingHookId = -1;
        }
    }
}

Entity* FishingHook::getOwner() const {
    // Resolved anew on each call, so callers must expect null once the owner has gone.
    return findOwnerEntity(*this, getOwnerId());
}

void FishingHook::postNetworkSpawn() {
    Entity* owner = getOwner();
    // A hook already removed must not be linked, or the player would keep the id of a dead entity.
    if (owner != nullptr && !removed && owner->isType(kEntityTypePlayer)) {
        static_cast<Player&>(*owner).fishingHookId = getOrCreateUniqueID();
    }
}

void FishingHook::lerpTo(const Vec3& position, const Vec2& rotation, int32_t steps) {
    lerpPos = position;
    lerpPitch = rotation.x;
    lerpYaw = rotation.y;
    lerpSteps = steps;
    // floatHook changes motion on every tick, so the velocity last received through lerpMotion is
    // put back with each new position.
    motion = lerpMotionValue;
}

void FishingHook::lerpMotion(const Vec3& value) {
    motion = value;
    lerpMotionValue = value;
}

void FishingHook::shoot(Vec3 direction) {
    // 1 / sqrt(m) by the bit trick and one Newton step.
    const float m = direction.lengthSquared();
    float k = std::bit_cast<float>(0x5F3759DFu - (std::bit_cast<uint32_t>(m) >> 1));
    // The constructor's direction has length 0.4, so m is 0.16 and k comes to about 2.5. One step
    // leaves an error below 0.2 percent.
    k = k * (1.5f - 0.5f * m * k * k);
    direction = direction * k;
    Random& random = level->random;
    // Drawn in separate statements, z first, because the order in which constructor arguments are
    // evaluated is not fixed; another order would give another throw from the same generator
    // state.
    const float gz = random.nextGaussian();
    const float gy = random.nextGaussian();
    const float gx = random.nextGaussian();
    // The speed is about 1.5 blocks per tick, and the small scatter is added before that scaling.
    motion = Vec3((direction.x + gx * 0.0075f) * 1.5f, (direction.y + gy * 0.0075f) * 1.5f,
                  (direction.z + gz * 0.0075f) * 1.5f);
    // Old and new angles are set together, so the hook does not appear to swing round from an
    // earlier rotation.
    yRot = yRotO = std::atan2(motion.x, motion.z) * kDegrees;
    xRot = xRotO = std::atan2(motion.y, std::sqrt(motion.x * motion.x + motion.z * motion.z)) * kDegrees;
}

void FishingHook::tick() {
    const bool host = !level->isClientSide();
    if (host) {
        setStatusFlag(kFlagOnFire, fireTicks > 0);
    }
    baseTick();
    // Runs on every tick and once more after a free move, so such a tick applies gravity and drag
    // twice and advances wavePhase by 0.2.
    floatHook();
    // While network steps remain they replace the sweep, the move and the fishing countdowns.
    if (!stepLerp()) {
        const HitResult hit = findHit();
        if (!hit.isHit()) {
            move(motion.x, motion.y, motion.z);
            _alignTurns(yRotO, yRot);
            _alignTurns(xRotO, xRot);
            yRot = yRotO + (yRot - yRotO) * 0.2f;
            xRot = xRotO + (xRot - xRotO) * 0.2f;
            // Measured where the move ended, before the second float step changes the motion.
            const float water = getWaterFraction();
            floatHook();
            if (host && water > 0.0f) {
                // The stages exclude each other: a running nibble stops the approach, and a
                // running approach stops the wait. biteSpeed is drawn afresh before the last two
                // because both subtract it from their counter.
                if (!tickNibble()) {
                    biteSpeed = getBiteSpeed();
                    if (!tickApproach()) {
                        tickLure();
                    }
                }
            }
            setPos(pos);
        }
    }
    if (!host) {
        return;
    }
    Entity* owner = getOwner();
    if (owner == nullptr) {
        remove();
        return;
    }
    if (owner->isType(kEntityTypePlayer)) {
        auto& angler = static_cast<Player&>(*owner);
        const ItemInstance* carried = angler.getCarriedItem();
        // The player must be alive, still carry the rod and stay within 32 blocks, whose square is
        // 1024.
        if (!angler.isAlive() || carried == nullptr || carried->getId() != kFishingRodItem ||
            pos.distanceToSqr(angler.pos) > 1024.0f) {
            remove();
            // Frees the player's hook id at once instead of waiting for the destructor.
            _releaseOwner(owner);
            return;
        }
    }
    if (Entity* hooked = findOwnerEntity(*this, hookedEntity); hooked != nullptr && hooked->isAlive()) {
        // Comes after all movement, so a hooked entity decides the position: one 1.8 high carries
        // the hook 1.44 above the bottom of its box.
        setPos(hooked->pos.x, hooked->bb.min.y + hooked->bbHeight * 0.8f, hooked->pos.z);
    }
}

void FishingHook::floatHook() {
    const float drag = onGround || horizontalCollision ? 0.5f : 0.92f;
    wavePhase += 0.1;
    const TilePos at(pos);
    float height = 0.0f;
    float wave = 0.0f;
    if (_isWater(*region, at)) {
        if (_isWater(*region, TilePos(at.x, at.y + 1, at.z))) {
            height = 1.01f;
        } else {
            // The depth below the top of the tile: at y 62.3 it is 0.7. It stays above 0 in water,
            // so a height of 0 means that the hook is not in water.
            height = 1.0f - (pos.y - static_cast<float>(at.y));
            wave = (SineTable::instance().sin(static_cast<float>(wavePhase)) + 1.0f) * 0.035f;
        }
    }
    motion.y -= 0.04f;
    if (height != 0.0f) {
        // The first term is the damped buoyant push, the second a cap that shrinks near the
        // surface. At depth 0.7 with no wave and no motion, -0.04 becomes 0.022, under the cap of
        // 0.09. Once the depth is less than 0.1 plus the wave, the cap turns negative and pulls
        // the hook down, which makes it bob.
        motion.y = std::min(motion.y * 0.7f + 0.05f, (height - wave - 0.1f) * 0.15f);
    }
    motion = motion * drag;
}

float FishingHook::getWaterFraction() const {
    float fraction = 0.0f;
    const float span = bb.max.y - bb.min.y;
    // Cuts the box into five layers and adds 0.2 for each that touches water, so three wet layers
    // give about 0.6.
    for (int i = 0; i < 5; ++i) {
        const float low = bb.min.y + span * static_cast<float>(i) * 0.2f;
        const float high = bb.min.y + span * static_cast<float>(i + 1) * 0.2f;
        const AABB slice(bb.min.x, low, bb.min.z, bb.max.x, high, bb.max.z);
        if (region->containsMaterial(slice, *Material::water)) {
            fraction += 0.2f;
        }
    }
    return fraction;
}

HitResult FishingHook::findHit() {
    const Vec3 from = pos;
    Vec3 to = pos + motion;
    HitResult result;
    region->clip(result, from, to, false, true);
    if (result.isHit()) {
        // Shortens the sweep so that an entity behind the tile cannot be hooked.
        to = result.pos;
    }
    Entity* owner = getOwner();
    const Entity* ownerVehicle = owner != nullptr ? owner->riding : nullptr;
    // The angler and what it rides are never hooked.
    Entity* best = findFlightHit(*this, from, to, true, [owner, ownerVehicle](Entity& candidate) {
        return &candidate == owner || &candidate == ownerVehicle;
    });
    bool struckEntity = false;
    if (best != nullptr && best->isAlive()) {
        hookedEntity = best->getOrCreateUniqueID();
        // Replaces a tile hit, since an entity found on the shortened path lies before the tile.
        result = HitResult(*best, best->pos);
        struckEntity = true;
        if (owner != nullptr) {
            const EntityDamageByChildEntitySource source(EntityDamageSource::kCauseProjectile, *owner, *this);
            // No damage is dealt; the call only reports the hit to the entity, credited to the
            // owner when there is one.
            best->hurt(source, 0);
        } else {
            const EntityDamageByEntitySource source(EntityDamageSource::kCauseProjectile, *this);
            best->hurt(source, 0);
        }
    }
    if (result.isHit()) {
        // Set by a tile hit and cleared by an entity hit. It keeps its value through ticks without
        // a hit, until retrieve() reads it.
        loose = !struckEntity;
    }
    return result;
}

bool FishingHook::stepLerp() {
    if (lerpSteps < 1) {
        return false;
    }
    const auto steps = static_cast<float>(lerpSteps);
    // Dividing by the steps left gives even moves and an exact end: from 0 to 9 in three steps the
    // hook passes 3 and 6, and the last step divides by 1.
    setPos(pos.x + (lerpPos.x - pos.x) / steps, pos.y + (lerpPos.y - pos.y) / steps,
           pos.z + (lerpPos.z - pos.z) / steps);
    // Takes the short way round: from 350 to 10, fmod gives -340, which becomes 20.
    float turn = std::fmod(lerpYaw - yRot, 360.0f);
    if (turn >= 180.0f) {
        turn -= 360.0f;
    } else if (turn < -180.0f) {
        turn += 360.0f;
    }
    const float yaw = yRot + turn / steps;
    const float pitch = xRot + (lerpPitch - xRot) / steps;
    --lerpSteps;
    setRot(yaw, pitch);
    return true;
}

bool FishingHook::tickNibble() {
    if (nibbleTime < 1) {
        return false;
    }
    if (--nibbleTime <= 0) {
        // Clearing both counters makes the next wet tick begin a new wait, so a missed bite is
        // lost.
        approachTime = 0;
        waitTime = 0;
    }
    Random& random = level->random;
    const float r1 = random.nextFloat();
    const float r2 = random.nextFloat();
    const float r3 = random.nextFloat();
    // The product of three draws is mostly small: the tug averages 0.025 and stays below 0.2.
    motion.y -= r1 * r2 * r3 * 0.2f;
    return true;
}

int32_t FishingHook::getBiteSpeed() {
    Random& random = level->random;
    const TilePos at(pos);
    const TilePos above(at.x, at.y + 1, at.z);
    // Ends between 0 and 2, where 0 halts the countdown for this tick. Ocean or rain can raise it
    // to 2, and a covered sky can take 1 off. The three draws are made on every call, while the
    // world is asked only when the draw succeeds.
    int32_t speed = 1;
    if (random.nextFloat() < 0.25f) {
        speed = region->getBiome(at).kind == Biome::kKindOcean ? 2 : 1;
    }
    if (random.nextFloat() < 0.25f && region->dimension->getWeather().isRainingAt(above)) {
        speed = 2;
    }
    if (random.nextFloat() < 0.5f && !region->canSeeSky(above)) {
        --speed;
    }
    return speed;
}

bool FishingHook::tickApproach() {
    if (approachTime < 1) {
        return false;
    }
    Random& random = level->random;
    approachTime -= biteSpeed;
    if (approachTime <= 0) {
        level->broadcastEntityEvent(*this, kEventBite);
        // Gives the angler 10 to 29 ticks in which to reel in.
        nibbleTime = static_cast<int32_t>(random.nextInt(20)) + 10;
        return true;
    }
    fishHeading += random.nextGaussian() * 0.001953125f;
    const float angle = fishHeading * kDegrees;
    const SineTable& table = SineTable::instance();
    // The offset shrinks with the counter: 50 left puts the fish 5 blocks away, and it reaches the
    // hook as the count runs out.
    const float dx = static_cast<float>(approachTime) * table.sin(angle) * 0.1f;
    const float dz = static_cast<float>(approachTime) * table.cos(angle) * 0.1f;
    // Stored before the event is sent, because the handler reads the position and heading from
    // these items.
    entityData.set<float>(kDataFishX, dx);
    entityData.set<float>(kDataFishZ, dz);
    entityData.set<float>(kDataFishHeading, angle);
    const TilePos trail(Vec3(pos.x + dx, std::floor(bb.min.y), pos.z + dz));
    if (_isWater(*region, trail)) {
        level->broadcastEntityEvent(*this, kEventFishTrail);
    }
    return true;
}

bool FishingHook::shouldSplash() {
    const int32_t wait = waitTime;
    float chance = 0.15f;
    if (wait < 20) {
        // The chance rises as the wait runs down, but each band starts low again: 0.35 at 40, 0.17
        // at 39, 0.55 at 20, 0.20 at 19 and 0.65 at 10. At 0 or below it exceeds 1, so the splash
        // is certain.
        chance = 0.15f + static_cast<float>(20 - wait) * 0.05f;
    } else if (wait < 40) {
        chance = 0.15f + static_cast<float>(40 - wait) * 0.02f;
    } else if (wait < 60) {
        chance = 0.15f + static_cast<float>(60 - wait) * 0.01f;
    }
    return level->random.nextFloat() < chance;
}

bool FishingHook::tickLure() {
    Random& random = level->random;
    if (waitTime > 0) {
        waitTime -= biteSpeed;
        if (shouldSplash()) {
            const float angle = random.nextFloat() * 360.0f * kDegrees;
            // After the factor 0.1 below, the splash lies 2.5 to 6 blocks from the hook.
            const float distance = random.nextFloat() * 35.0f + 25.0f;
            const SineTable& table = SineTable::instance();
            entityData.set<float>(kDataFishX, distance * table.sin(angle) * 0.1f);
            entityData.set<float>(kDataFishZ, distance * table.cos(angle) * 0.1f);
            level->broadcastEntityEvent(*this, kEventLureSplash);
        }
        if (waitTime < 1) {
            fishHeading = random.nextFloat() * 360.0f;
            // The approach starts with 20 to 79 on its counter, and tickApproach takes over on the
            // next wet tick.
            approachTime = static_cast<int32_t>(random.nextInt(60)) + 20;
        }
        return true;
    }
    const int32_t draw = static_cast<int32_t>(random.nextInt(40));
    // Without lure the draw gives 5 to 44, a wait of 100 to 880. At lure 3 the range is -10 to 29,
    // which the floor of 1 turns into 20 to 580. A biteSpeed of 2 halves the ticks needed.
    waitTime = std::max(draw - 5 * getLureLevel() + 5, 1) * 20;
    return false;
}

const FishReward* FishingHook::pickReward() {
    Random& random = catchRandom != nullptr ? *catchRandom : level->random;
    const float luck = static_cast<float>(getLuckLevel());
    const float lure = static_cast<float>(getLureLevel());
    const FishReward::Tables& tables = FishReward::getTables();
    const float x = random.nextFloat();
    // One draw is split into junk, then treasure, then fish. Without enchantments the shares are
    // 0.1, 0.05 and 0.85; luck 3 alone makes them 0.025, 0.08 and 0.895.
    const float junk = 0.1f - luck * 0.025f;
    const std::vector<FishReward>* list = &tables.fish;
    if (x < junk) {
        list = &tables.junk;
    } else if (x - junk < (luck + lure) * 0.01f + 0.05f) {
        list = &tables.treasure;
    }
    return WeighedRandom::getRandomItem(random, *list);
}

int32_t FishingHook::retrieve(Player& angler) {
    if (level->isClientSide()) {
        return 0;
    }
    int32_t result = 0;
    Entity* owner = getOwner();
    // A living hooked entity comes first, so a nibble at the same moment gives no catch.
    if (Entity* hooked = findOwnerEntity(*this, hookedEntity); hooked != nullptr && hooked->isAlive()) {
        pullEntity(*hooked);
        result = kWearPull;
    } else if (nibbleTime >= 1 && owner != nullptr) {
        catchRandom = &level->random;
        if (const FishReward* reward = pickReward()) {
            const ItemInstance caught = reward->getItem(*catchRandom);
            TileSource& source = owner->region != nullptr ? *owner->region : *region;
            auto drop = std::make_unique<ItemEntity>(source, pos.x, pos.y, pos.z, caught);
            // Pulled before it is handed over, since the move on the next line leaves drop empty.
            pullEntity(*drop);
            level->addEntity(std::move(drop));
            // Adds 1 to 5 points to the angler passed in, while the pull above goes towards the
            // owner.
            angler.addExperience(static_cast<int32_t>(level->random.nextInt(5)) + 1);
            result = kWearCatch;
        }
    }
    remove();
    // A hook whose last hit was a tile returns the loose wear, even if something was caught or
    // pulled.
    return loose ? kWearLoose : result;
}

void FishingHook::pullEntity(Entity& entity) {
    Entity* owner = getOwner();
    if (owner == nullptr) {
        return;
    }
    const Vec3 d = (owner->pos - entity.pos) * 0.1f;
    if (entity.riding != nullptr) {
        entity.stopRiding(true);
    }
    // The pull is a tenth of the distance per tick plus a lift that grows slowly: at 10 blocks the
    // speed is 1 and the lift 0.08.
    entity.motion = Vec3(d.x, d.y + std::sqrt(std::sqrt(d.length())) * 0.08f, d.z);
    if (entity.isType(kEntityTypePlayer) && !level->isClientSide()) {
        region->dimension->queueEntityMotion(entity);
    }
}

void FishingHook::handleEntityEvent(int8_t event) {
    switch (event) {
    case kEventFishTrail: showFishTrail(); break;
    case kEventBite: showBite(); break;
    case kEventLureSplash: showLureSplash(); break;
    default: break;
    }
}

void FishingHook::showFishTrail() {
    const Vec3 at(pos.x + entityData.getFloat(kDataFishX), std::floor(bb.min.y) + 0.9f,
                  pos.z + entityData.getFloat(kDataFishZ));
    const float heading = entityData.getFloat(kDataFishHeading);
    const SineTable& table = SineTable::instance();
    const float s = table.sin(heading);
    const float c = table.cos(heading);
    if (level->random.nextFloat() < 0.15f) {
        level->addParticle(ParticleType::Bubble, at, Vec3(s, 0.1f, c), 0);
    }
    // The two wakes drift in opposite directions, both at right angles to the heading, so the
    // trail spreads to its sides.
    level->addParticle(kParticleWake, at, Vec3(-c * 0.004f, 0.01f, s * 0.004f), 0);
    level->addParticle(kParticleWake, at, Vec3(c * 0.004f, 0.01f, -s * 0.004f), 0);
}

void FishingHook::showBite() {
    const float r1 = level->random.nextFloat();
    const float r2 = level->random.nextFloat();
    // The pitch varies between 0.6 and 1.4, most often near 1, as it comes from the difference of
    // two draws.
    playSound("random.splash", 0.25f, 1.0f + (r1 - r2) * 0.4f);
    const Vec3 at(pos.x, std::floor(bb.min.y) + 1.0f, pos.z);
    const Vec3 direction(bbWidth * 20.0f + 1.0f, 0.0f, bbWidth);
    level->addParticle(ParticleType::Bubble, at, direction, 0);
    level->addParticle(kParticleWake, at, direction, 0);
}

void FishingHook::showLureSplash() {
    const TilePos at(Vec3(pos.x + entityData.getFloat(kDataFishX), std::floor(bb.min.y),
                          pos.z + entityData.getFloat(kDataFishZ)));
    // The offset was chosen without looking at the terrain, so a spot on land shows nothing.
    if (_isWater(*region, at)) {
        level->addParticle(ParticleType::Splash,
                           Vec3(static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(at.z)),
                           Vec3(0.1f, 0.0f, 0.1f), 0);
    }
}

void FishingHook::readAdditionalSaveData(const CompoundTag& tag) {
    entityData.set<int8_t>(kDataLure, tag.getByte("enchantLure"));
    entityData.set<int8_t>(kDataLuck, tag.getByte("enchantLuck"));
}

void FishingHook::addAdditionalSaveData(CompoundTag& tag) {
    // Only the two enchantment levels are kept; owner, hooked entity and countdowns are not
    // written here.
    tag.putByte("enchantLure", entityData.getByte(kDataLure));
    tag.putByte("enchantLuck", entityData.getByte(kDataLuck));
}
