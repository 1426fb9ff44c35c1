/*
 * Keeps an entity's position, box, rotation, fire and portal state and advances them tick by tick.
 * tickInRegion is the way in: it records the previous position and rotation, runs rideTick for a
 * rider or else tick, which leads to baseTick, and then syncs the entity's own riders. setPos
 * rebuilds the box around a new position and, outside a client, lets updateChunkMembership pass
 * the entity from chunk to chunk. The burning state is published as a synched flag that a client's
 * baseTick reads back.
 */
#include "world/entity/Entity.h"

#include "Core/Math/Mth.h"
#include "Core/Math/SineTable.h"
#include "Core/Math/TilePos.h"
#include "util/Random.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/EntityRandom.h"
#include "world/entity/item/ItemEntity.h"
#include "world/entity/player/Player.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/ParticleType.h"
#include "world/level/TileSource.h"
#include "world/level/Weather.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/material/Material.h"
#include "world/level/net/LevelPackets.h"
#include "world/level/tile/Tile.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kPi = 3.1415927f;
// How many floats above the plain bottom setPos looks for the box's bottom.
constexpr int32_t kBottomSteps = 8;

// Whole turns off the angle until it lies in [-360, 360]; `previous` moves
// by the same turns. Angles from peers and saves may be anything: one turn at
// a time would never end for huge or infinite ones. An angle that is not a
// finite number becomes 0, and one of many turns loses them at once; either
// way `previous` takes the new angle (there is nothing to interpolate from).
void _wrapTurns(float& angle, float& previous) {
    constexpr float kManyTurns = 360.0f * 64.0f;
    if (!std::isfinite(angle)) {
        angle = previous = 0.0f;
        return;
    }
    if (std::abs(angle) > kManyTurns) {
        angle = previous = std::fmod(angle, 360.0f);
        return;
    }
    // Both angles move together to keep their difference: 370 with a previous 350 becomes 10 and
    // -10, still 20 degrees apart, where 10 and 350 would swing the long way round.
    while (angle > 360.0f) {
        angle -= 360.0f;
        previous -= 360.0f;
    }
    while (angle < -360.0f) {
        angle += 360.0f;
        previous += 360.0f;
    }
}

} // namespace

Entity::Entity(TileSource& region, bool isParticle)
    : region(&region), dimensionId(region.dimension->id), level(region.level), isParticle(isParticle) {
    _reset();
    setPos(0.0f, 0.0f, 0.0f);
}

// Takes a level but no region; getBrightness, getLightColor and spawnAtLocation check for a null
// region before they use it.
Entity::Entity(Level& level) : dimensionId(2), level(&level) {
    _reset();
    setPos(0.0f, 0.0f, 0.0f);
}

Entity::~Entity() = default;

void Entity::_reset() {
    posOld = posPrev = pos;
    xRotO = xRot;
    yRotO = yRot;
    fireTicks = 0;
    removed = false;
    fallDistance = 0.0f;
    // The synched fields are defined once, so a later reset keeps their current values. Particles
    // define none of them.
    if (!isParticle && !dataDefined) {
        entityData.define<int8_t>(kDataFlags, 0);
        entityData.define<int16_t>(kDataAir, 300);
        entityData.define<std::string>(kDataNameTag, std::string());
        entityData.define<int8_t>(kDataNameTagVisible, 1);
        entityData.define<int8_t>(kDataSilent, 0);
        entityData.define<int8_t>(kDataImmobile, 0);
        dataDefined = true;
    }
    tint = Color::TRANSPARENT;
}

EntityType Entity::getSourceEntityType() const {
    const Entity* source = level->getEntity(getSourceUniqueId(), true);
    return source != nullptr ? source->getEntityTypeId() : kEntityTypeNone;
}

void Entity::remove() {
    // Only a mark: the object lives on with its owner, and updateChunkMembership no longer moves
    // it between chunks.
    removed = true;
}

void Entity::applyMoveData(const EntityPosRotUpdate& update) {
    // A part missing from the update is filled with the current value, so a pure rotation leaves
    // the position as it is.
    setPos(update.hasPosition ? update.position : pos);
    setRot(update.hasRotation ? update.yRot : yRot, update.hasRotation ? update.xRot : xRot);
}

float Entity::_bottomAt(float y) const {
    // A position holds the eyes, and taking the eye height off again loses
    // the feet's last bits: feet at 1 are at 2.62, which gives 0.99999988,
    // a hair inside the floor they stood on, and a move no longer stops at
    // a floor the box already reaches into. Of the bottoms whose position
    // (worked out as a move does) is y, the highest is taken.
    float bottom = y - heightOffset + ySlideOffset;
    if (heightOffset == 0.0f && ySlideOffset == 0.0f) {
        return bottom;
    }
    float up = bottom;
    for (int32_t i = 0; i < kBottomSteps; ++i) {
        up = std::nextafter(up, std::numeric_limits<float>::infinity());
        const float at = up + heightOffset - ySlideOffset;
        if (at == y) {
            bottom = up;
        } else if (at > y) {
            // The sum can't fall as the bottom rises, so once it is above y no further step can
            // match. Sums still below y are passed over.
            break;
        }
    }
    return bottom;
}

void Entity::setPos(float x, float y, float z) {
    pos = Vec3(x, y, z);
    const float half = bbWidth * 0.5f;
    const float bottom = _bottomAt(y);
    bb.set(x - half, bottom, z - half, x + half, bottom + bbHeight, z + half);
    // Before the entity is added no chunk owns it, so there is nothing to hand over.
    if (added && !level->isClientSide()) {
        updateChunkMembership();
    }
}

void Entity::setRot(float yaw, float pitch) {
    yRot = yaw;
    xRot = pitch;
    _wrapTurns(yRot, yRotO);
    _wrapTurns(xRot, xRotO);
}

void Entity::moveTo(float x, float y, float z, float yaw, float pitch) {
    // The y given is that of the feet, while pos holds the eyes, hence the added offset. The old
    // positions and angles take the same values, so nothing is interpolated across the jump.
    const Vec3 at(x, y + heightOffset, z);
    pos = posOld = posPrev = at;
    yRot = yRotO = yaw;
    xRot = xRotO = pitch;
    setRot(yaw, pitch);
    setPos(pos);
}

void Entity::lerpTo(const Vec3& position, const Vec2& rotation, int32_t) {
    // Jumps to the target at once; the step count is ignored. The rotation holds pitch in x and
    // yaw in y, so the two are swapped for setRot.
    setPos(position);
    setRot(rotation.y, rotation.x);
}

void Entity::turn(float dYaw, float dPitch) {
    const float yaw = yRot;
    const float pitch = xRot;
    interpolateTurn(dYaw, dPitch);
    // The previous angles shift by the change that really took place, so the turn shows at once.
    // With a pitch of 85 and dPitch -100 the sum of 100 is clamped to 90, and xRotO moves by 5,
    // not 15.
    yRotO += yRot - yaw;
    xRotO += xRot - pitch;
}

void Entity::interpolateTurn(float dYaw, float dPitch) {
    yRot += dYaw * 0.15f;
    xRot = std::clamp(xRot - dPitch * 0.15f, -90.0f, 90.0f);
}

void Entity::tick() {
    if (!level->isClientSide()) {
        // Written before baseTick counts the fire down, so the flag shows the state at the start
        // of this tick.
        setStatusFlag(kFlagOnFire, fireTicks > 0);
    }
    baseTick();
}

void Entity::baseTick() {
    ++tickCount;
    walkDistO = walkDist;
    posOld = pos;
    xRotO = xRot;
    yRotO = yRot;

    const bool client = level->isClientSide();
    if (insidePortal) {
        if (portalCooldown > 0) {
            // Staying in a portal keeps the cooldown full.
            portalCooldown = getPortalCooldown();
        } else if (!client) {
            const int32_t wait = getPortalWaitTime();
            // The time is compared before it is raised: with a wait of 2, the ticks that find 0
            // and 1 only count, and the third one travels. Setting it back to the wait keeps it
            // from growing further.
            if (portalTime++ >= wait) {
                portalTime = wait;
                portalCooldown = getPortalCooldown();
                changeDimension(getDimensionId() == 0 ? 1 : 0);
            }
        }
    } else if (portalTime > 0) {
        // Time gathered in the portal drains by 4 a tick outside it, so 10 goes to 6, 2 and then
        // 0.
        portalTime = std::max(portalTime - 4, 0);
    }
    if (portalCooldown > 0) {
        --portalCooldown;
    }

    updateInWaterState();

    if (client) {
        // A client knows only whether the entity burns, so 1 stands for any remaining time and no
        // fire damage is dealt here.
        fireTicks = getStatusFlag(kFlagOnFire) ? 1 : 0;
    } else if (fireTicks > 0) {
        // An immune entity burns out four times as fast and takes no damage. Others are hurt on
        // each multiple of 20: a fire of 160 ticks hurts at 160, 140 and so on down to 20, eight
        // times in all.
        if (fireImmune) {
            fireTicks = std::max(fireTicks - 4, 0);
        } else {
            if (fireTicks % 20 == 0) {
                hurtByCause7(1);
            }
            --fireTicks;
        }
    }
    if (isInLava()) {
        lavaHurt();
    }
    if (pos.y < 0.0f && !client) {
        outOfWorld();
    }
    firstTick = false;
}

bool Entity::intersects(float x0, float y0, float z0, float x1, float y1, float z1) const {
    // The comparisons are strict, so boxes that merely touch don't intersect.
    return x1 > bb.min.x && x0 < bb.max.x && y1 > bb.min.y && y0 < bb.max.y && z1 > bb.min.z && z0 < bb.max.z;
}

bool Entity::isInvisible() const {
    return getStatusFlag(kFlagInvisible);
}

bool Entity::isNameTagVisible() const {
    return entityData.getByte(kDataNameTagVisible) > 0;
}

const std::string& Entity::getNameTag() const {
    return entityData.getString(kDataNameTag);
}

void Entity::makeStuckInWeb() {
    isStuckInWeb = true;
    fallDistance = 0.0f;
}

bool Entity::getLightColor() {
    if (region == nullptr) {
        return false;
    }
    // Taking heightOffset off gives the feet, and 0.66 of the box height is added to that. The
    // result tells whether the sky is seen from there, not a colour.
    const float y = pos.y - heightOffset + (bb.max.y - bb.min.y) * 0.66f;
    return region->canSeeSky(TilePos(pos.x, y, pos.z));
}

float Entity::getBrightness(float a) {
    if (region == nullptr) {
        return 0.0f;
    }
    // The point lies between the position at the start of the tick (a = 0) and the current one (a
    // = 1), so the light changes smoothly between ticks.
    Vec3 at = posPrev + (pos - posPrev) * a;
    at.y += (bb.max.y - bb.min.y) * 0.66f - heightOffset;
    const Brightness light = region->getRawBrightness(TilePos(at), true);
    return region->dimension->brightnessRamp[std::min<size_t>(light, 15)];
}

bool Entity::interactWith(Player&) {
    return false;
}

bool Entity::canInteractWith(Player&) {
    return false;
}

std::string Entity::getInteractText(Player&) {
    return {};
}

void Entity::playerTouch(Player&) {}

void Entity::push(float x, float y, float z) {
    motion += Vec3(x, y, z);
}

bool Entity::isImmobile() const {
    return immobile || entityData.getByte(kDataImmobile) > 0;
}

bool Entity::isSilent() const {
    return entityData.getByte(kDataSilent) > 0;
}

bool Entity::isOnFire() const {
    return fireTicks > 0 || getStatusFlag(kFlagOnFire);
}

bool Entity::shouldRenderAtSqrDistance(float distanceSqr) const {
    // The mean edge length sets the range: edges of 0.6, 1.8 and 0.6 average 1, which gives 64
    // blocks at a scale of 1. Squares are compared, which saves a square root.
    const float size = ((bb.max.x - bb.min.x) + (bb.max.y - bb.min.y) + (bb.max.z - bb.min.z)) * 0.33333334f *
                       (renderDistanceScale * 64.0f);
    return distanceSqr < size * size;
}

bool Entity::hurt(const EntityDamageSource&, int32_t) {
    // The base entity only notes the hit; false tells the caller that no damage was taken.
    markHurt();
    return false;
}

bool Entity::hurtByCause7(int32_t damage) {
    return hurt(EntityDamageSource(EntityDamageSource::kCauseOnFire), damage);
}

void Entity::thunderHit(LightningBolt&) {
    burn(5);
    const int32_t before = fireTicks++;
    if (before == -1) {
        setOnFire(8);
    }
}

void Entity::handleEntityEvent(int8_t) {}

ItemEntity* Entity::spawnAtLocation(const ItemInstance& item, float yOffset) {
    if (region == nullptr) {
        return nullptr;
    }
    auto drop = std::make_unique<ItemEntity>(*region, pos.x, pos.y + yOffset, pos.z, item);
    drop->pickupDelay = 10;
    drop->throwDelay = 10;
    // The pointer is taken before ownership moves to the level and is returned only if the level
    // accepted the drop. Callers get null when it was refused or there is no region.
    ItemEntity* dropped = drop.get();
    return level->addEntity(std::move(drop)) ? dropped : nullptr;
}

ItemEntity* Entity::spawnAtLocation(int32_t itemId, int32_t count, float yOffset) {
    return spawnAtLocation(ItemInstance(itemId, count, 0), yOffset);
}

ItemEntity* Entity::spawnAtLocation(int32_t itemId, int32_t count) {
    return spawnAtLocation(itemId, count, 0.0f);
}

void Entity::awardKillScore(Entity&, int32_t) {}

void Entity::setEquippedSlot(int32_t, const ItemInstance&) {}

void Entity::setEquippedSlot(int32_t, int32_t, int32_t) {}

void Entity::setOnFire(int32_t seconds) {
    if (!isInWaterOrRain()) {
        // A new fire never shortens a longer one: with 100 ticks left, 3 seconds (60 ticks) change
        // nothing. In water or rain the call has no effect.
        fireTicks = std::max(fireTicks, seconds * 20);
    }
}

void Entity::handleInsidePortal() {
    if (portalCooldown == 0) {
        portalOverlayPending = true;
    }
    // The direction is taken on first contact only, while the last movement still shows where the
    // entity came from. The larger axis decides: moving towards -x gives 1, +x gives 3, -z gives 2
    // and +z gives 0. A tie goes to z, and without movement the result is 0.
    if (!level->isClientSide() && !insidePortal) {
        const float dx = posOld.x - pos.x;
        const float dz = posOld.z - pos.z;
        if (std::abs(dx) > std::abs(dz)) {
            portalEntranceDir = dx > 0.0f ? 1 : 3;
        } else {
            portalEntranceDir = dz > 0.0f ? 2 : 0;
        }
    }
    insidePortal = true;
}

void Entity::handleChangeDimensionPacket(const ChangeDimensionPacket&) {}

void Entity::changeDimension(int32_t dimension) {
    level->entityChangeDimension(*this, dimension);
}

void Entity::burn(int32_t damage) {
    if (!fireImmune) {
        hurt(EntityDamageSource(EntityDamageSource::kCauseInFire), damage);
    }
}

void Entity::lavaHurt() {
    if (!fireImmune) {
        // The hit of 4 comes with every tick in lava, and the fire is topped up to 600 ticks
        // unless water or rain prevents it.
        hurt(EntityDamageSource(EntityDamageSource::kCauseLava), 4);
        setOnFire(30);
    }
}

void Entity::readAdditionalSaveData(const CompoundTag&) {}

void Entity::addAdditionalSaveData(CompoundTag&) {}

void Entity::playStepSound(int32_t x, int32_t y, int32_t z, TileID tile) {
    const Tile* above = Tile::tiles[region->getTile(x, y + 1, z)];
    // A snow layer on top of the tile is what the foot touches, so its sound replaces that of the
    // tile. Either one plays at a quarter of its volume, and liquids stay silent.
    if (above != nullptr && above == Tile::topSnow) {
        playSound(above->soundType->stepSound, above->soundType->volume * 0.25f, above->soundType->pitch);
        return;
    }
    const Tile* stepped = Tile::tiles[tile];
    if (stepped != nullptr && !stepped->material->liquid) {
        playSound(stepped->soundType->stepSound, stepped->soundType->volume * 0.25f,
                  stepped->soundType->pitch);
    }
}

void Entity::doWaterSplashEffect() {
    Random& random = EntityRandom::shared();
    // Vertical motion counts in full and horizontal motion by a fifth of its square. A straight
    // fall of 1 block a tick gives a volume of 0.2.
    const float volume = std::min(
        std::sqrt(motion.x * motion.x * 0.2f + motion.y * motion.y + motion.z * motion.z * 0.2f) * 0.2f,
        1.0f);
    // Each draw has its own statement because C++ leaves the order of evaluation within an
    // expression open, and the order decides which number goes where.
    const float r1 = random.nextFloat();
    const float r2 = random.nextFloat();
    playSound("random.splash", volume, 1.0f + (r1 - r2) * 0.4f);
    const auto y0 = static_cast<float>(Mth::floorToInt(bb.min.y));
    // The count grows with the width: a box 1 wide gives 21 bubbles and then 21 splashes.
    for (int32_t i = 0; static_cast<float>(i) < bbWidth * 20.0f + 1.0f; ++i) {
        const float a = random.nextFloat() * 2.0f - 1.0f;
        const float b = random.nextFloat() * 2.0f - 1.0f;
        level->addParticle(ParticleType::Bubble, Vec3(pos.x + a * bbWidth, y0 + 1.0f, pos.z + b * bbWidth),
                           motion, 0);
    }
    for (int32_t i = 0; static_cast<float>(i) < bbWidth * 20.0f + 1.0f; ++i) {
        const float a = random.nextFloat() * 2.0f - 1.0f;
        const float b = random.nextFloat() * 2.0f - 1.0f;
        const float c = random.nextFloat();
        level->addParticle(ParticleType::Splash, Vec3(pos.x + a * bbWidth, y0 + 1.0f, pos.z + b * bbWidth),
                           Vec3(motion.x, motion.y - c * 0.2f, motion.z), 0);
    }
}

void Entity::onMotionBlocked(int32_t) {}

void Entity::playSound(const std::string& name, float volume, float pitch) {
    if (!isSilent()) {
        level->playSound(*this, name, volume, pitch);
    }
}

void Entity::onSynchedDataUpdate(int32_t) {}

void Entity::buildDebugInfo(std::string&) {}

void Entity::tickInRegion(TileSource& source) {
    // Without all chunks under the box the whole tick is skipped, so the entity stands still until
    // they are there.
    if (!source.hasChunksAt(bb)) {
        return;
    }
    // A player keeps its own region; any other entity takes on the one that ticks it.
    if (!isType(kEntityTypePlayer)) {
        region = &source;
        dimensionId = source.dimension->id;
    }
    if (added && !level->isClientSide()) {
        updateChunkMembership();
    }
    // Recorded before the tick moves anything, as the starting point for getBrightness and
    // getInterpolatedRotation.
    posPrev = pos;
    yRotO = yRot;
    xRotO = xRot;
    if (riding != nullptr) {
        rideTick();
    } else {
        tick();
    }
    // Comes last so that the riders follow the position reached in this tick.
    syncRiders(source);
}

Vec2 Entity::getRotation() const {
    Vec2 rotation(xRot, yRot);
    if (riding != nullptr && riding->riderRotationRelative) {
        // The mount adds its own mount's rotation in the same way, so the angles add up along a
        // chain of riders.
        rotation = rotation + riding->getRotation();
    }
    return rotation;
}

Vec2 Entity::getInterpolatedRotation(float a) const {
    Vec2 rotation(xRotO + (xRot - xRotO) * a, yRotO + (yRot - yRotO) * a);
    if (riding != nullptr && riding->riderRotationRelative) {
        rotation = rotation + riding->getInterpolatedRotation(a);
    }
    return rotation;
}

Vec3 Entity::getViewVector(float a) const {
    const SineTable& table = SineTable::instance();
    const Vec2 rotation = getInterpolatedRotation(a);
    const float pitch = rotation.x * kDegreesToRadians * SineTable::kScale;
    const float yaw = rotation.y * kDegreesToRadians * SineTable::kScale;
    const float sinPitch = table.at(pitch);
    // In table steps 16384 is a quarter turn, so a cosine is read as the sine of a quarter turn
    // minus the angle. Yaw 0 and pitch 0 give about (0, 0, 1), and pitch 90 looks straight down.
    const float cosPitch = table.at(16384.0f - pitch);
    const float sinYaw = table.sin(-rotation.y * kDegreesToRadians - kPi);
    const float cosYaw = -table.at(16384.0f - (yaw + 32768.0f));
    return {-cosPitch * sinYaw, -sinPitch, cosPitch * cosYaw};
}

Vec2 Entity::getHorizontalDirection() const {
    const SineTable& table = SineTable::instance();
    const float yaw = getRotation().y * kDegreesToRadians;
    // The second component is z: yaw 0 gives about (0, 1) and yaw 90 about (-1, 0).
    return {-table.sin(yaw), table.cos(yaw)};
}

Vec3 Entity::getRandomPointInAABB(Random& random) const {
    const float r1 = random.nextFloat();
    const float r2 = random.nextFloat();
    const float r3 = random.nextFloat();
    // The first draw goes to z and the last to x; another order would give other points for the
    // same seed.
    return {bb.min.x + (bb.max.x - bb.min.x) * r3, bb.min.y + (bb.max.y - bb.min.y) * r2,
            bb.min.z + (bb.max.z - bb.min.z) * r1};
}

void Entity::updateChunkMembership() {
    // Rounding down before the shift keeps negative positions right: x = -0.5 becomes -1 and then
    // column -1, not 0.
    const ChunkPos column(Mth::floorToInt(pos.x) >> 4, Mth::floorToInt(pos.z) >> 4);
    if (!isType(kEntityTypePlayer) && added && region != nullptr && !removed && !(column == chunkPos)) {
        LevelChunk* from = region->getChunk(chunkPos);
        LevelChunk* to = region->getChunk(column);
        if (from == nullptr || to == nullptr) {
            // Leaves chunkPos unchanged, so the columns still differ next time and the old chunk
            // remains the owner.
            return; // tried again at the next move
        }
        // The old chunk gives up its unique_ptr and the new one takes it, so the object itself
        // stays in place. If the old chunk returns nothing, only the column is recorded.
        if (std::unique_ptr<Entity> self = from->removeEntity(*this)) {
            to->addEntity(std::move(self));
        }
    }
    chunkPos = column;
}

void Entity::_initMovementTracking() {
    lastSentMove = std::make_unique<MoveEntityData>();
}

EntityUniqueID Entity::getOrCreateUniqueID() {
    // -1 means that no id has been given yet; the first call takes one from the level and later
    // calls return the same.
    if (uniqueId == -1) {
        uniqueId = level->getNewUniqueID();
    }
    return uniqueId;
}

void Entity::setStatusFlag(int32_t bit, bool value) {
    if (value) {
        entityData.setFlag(kDataFlags, bit);
    } else {
        entityData.clearFlag(kDataFlags, bit);
    }
}
