// How an entity moves through the tiles: the collision move with its step
// up and the sneaking edge guard, what a move leaves behind (flags, falls,
// step sounds, contact with tiles, fire), the liquid and wall queries,
// pushing, and acceleration along the yaw.
#include "world/entity/Entity.h"

#include "Core/Math/AABBClip.h"
#include "Core/Math/Mth.h"
#include "util/Random.h"
#include "world/entity/EntityRandom.h"
#include "world/level/Level.h"
#include "world/level/ParticleType.h"
#include "world/level/TileSource.h"
#include "world/level/Weather.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/material/Material.h"
#include "world/level/tile/Tile.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr float kMaxMove = 500.0f;
constexpr float kSneakStep = 0.05f;

// Y, then X, then Z: each clipped against the shapes and applied to box.
void _clipMove(const std::vector<AABB>& shapes, AABB& box, float& dx, float& dy, float& dz) {
    // The box is shifted after each axis, so the next axis is clipped from where the last one
    // ended: a falling box first comes to rest on the floor and then slides across it.
    dy = clipAlongAxis(shapes, box, 1, dy);
    box = box.move(0.0f, dy, 0.0f);
    dx = clipAlongAxis(shapes, box, 0, dx);
    box = box.move(dx, 0.0f, 0.0f);
    dz = clipAlongAxis(shapes, box, 2, dz);
    box = box.move(0.0f, 0.0f, dz);
}

// 0.05 toward 0; 0 once closer than that.
float _approachZero(float v) {
    // Ending on exactly 0 is what lets the edge guard's loops stop: 0.12 goes to about 0.07, 0.02
    // and then 0.
    if (std::abs(v) < kSneakStep) {
        return 0.0f;
    }
    return v > 0.0f ? v - kSneakStep : v + kSneakStep;
}

// The tile stepped on: the one under the feet, or under an air gap the fence,
// wall or gate whose collision box reaches up into it. Air when none.
TileID _steppedOn(TileSource& region, TilePos& at, bool onlyFences) {
    // `at` is also a result: it moves down one tile when the fence below is the answer, so callers
    // must use it after the call and not before.
    TileID id = region.getTile(at);
    if (id != 0) {
        return id;
    }
    const TilePos below = at.below();
    const TileID under = region.getTile(below);
    const Tile* tile = Tile::tiles[under];
    if (tile == nullptr) {
        return 0;
    }
    const bool fence = tile == Tile::fence;
    const bool wallOrGate = tile == Tile::cobbleWall || tile->tileKind == kTileKindFenceGate;
    if (fence || (!onlyFences && wallOrGate)) {
        at = below;
        return under;
    }
    return 0;
}

} // namespace

// Works on bb and derives pos from it at the end. The wanted move is clipped, tried again from
// footSize higher when something blocks it sideways, and the difference between wanted and actual
// movement then decides the collision flags, the landing and which motion is lost.
void Entity::move(float dx, float dy, float dz) {
    // Not a finite move within 500 on each axis (a received motion may be
    // anything): the bookkeeping runs for no move.
    if (isImmobile() || !(std::abs(dx) <= kMaxMove) || !(std::abs(dy) <= kMaxMove) ||
        !(std::abs(dz) <= kMaxMove)) {
        // The negated comparisons above also catch NaN, for which every ordered comparison is
        // false.
        dx = dy = dz = 0.0f;
    }
    // Without physics nothing clips the move, and the flags, the fall, the sounds and the tile
    // contacts are left alone.
    if (noPhysics) {
        bb = bb.move(dx, dy, dz);
        pos.x = (bb.min.x + bb.max.x) * 0.5f;
        pos.z = (bb.min.z + bb.max.z) * 0.5f;
        pos.y = bb.min.y + heightOffset - ySlideOffset;
        return;
    }
    if (region == nullptr) {
        return; // a player between regions
    }
    const float x0 = pos.x;
    const float z0 = pos.z;
    // The flag slows one move and has to be set again for the next. Clearing motion keeps speed
    // from building up while stuck.
    if (isStuckInWeb) {
        isStuckInWeb = false;
        motion = Vec3();
        dx *= 0.25f;
        dy *= 0.05f;
        dz *= 0.25f;
    }
    const AABB before = bb;

    // Also read further down, where a guarded move makes no step sound.
    const bool guarded = onGround && isSneaking();
    if (guarded) {
        // The box is tested one block lower, so a drop of less than 1 still finds a shape and can
        // be walked down while sneaking.
        const auto noFloor = [&](float x, float z) {
            return region->fetchCollisionShapes(*this, bb.move(x, -1.0f, z), nullptr).empty();
        };
        while (dx != 0.0f && noFloor(dx, 0.0f)) {
            dx = _approachZero(dx);
        }
        while (dz != 0.0f && noFloor(0.0f, dz)) {
            dz = _approachZero(dz);
        }
        // Both axes can have floor on their own while the corner between them has none, so the
        // diagonal is tested separately after them.
        while (dx != 0.0f && dz != 0.0f && noFloor(dx, dz)) {
            dx = _approachZero(dx);
            dz = _approachZero(dz);
        }
    }
    // Taken after the web and the edge guard, so a move that those shortened does not count as a
    // collision below.
    const float dx0 = dx;
    const float dy0 = dy;
    const float dz0 = dz;

    _clipMove(region->fetchCollisionShapes(*this, bb.expand(Vec3(dx, dy, dz)), &shadowOffset), bb, dx, dy,
              dz);
    // onGround still holds the previous move's result here; the second half lets an entity step up
    // in the very move in which it lands.
    const bool canStep = onGround || (dy != dy0 && dy0 < 0.0f);

    if (footSize > 0.0f && canStep && (dx != dx0 || dz != dz0)) {
        const AABB flat = bb;
        const float flatX = dx;
        const float flatY = dy;
        const float flatZ = dz;
        // The retry starts from the untouched box, with the rise in place of the wanted dy. If it
        // is kept and dy0 was downward, dy still differs from dy0, so the step counts as landing.
        bb = before;
        dx = dx0;
        dy = footSize;
        dz = dz0;
        _clipMove(region->fetchCollisionShapes(*this, before.expand(Vec3(dx0, footSize, dz0)), nullptr), bb,
                  dx, dy, dz);
        // Squared horizontal distances decide, and a tie keeps the flat move. Wanting 0.3 along x,
        // a flat result of 0.1 against a raised one of 0.3 compares 0.01 with 0.09, so the step is
        // taken.
        if (flatX * flatX + flatZ * flatZ >= dx * dx + dz * dz) {
            bb = flat;
            dx = flatX;
            dy = flatY;
            dz = flatZ;
        } else {
            // Holds pos.y back while the box is already up. With the decay at the end of the move,
            // one step lowers pos.y by 0.5 in this move, then 0.2, then 0.08.
            ySlideOffset += 0.5f;
        }
    }

    pos.x = (bb.min.x + bb.max.x) * 0.5f;
    pos.z = (bb.min.z + bb.max.z) * 0.5f;
    pos.y = bb.min.y + heightOffset - ySlideOffset;

    horizontalCollision = dx != dx0 || dz != dz0;
    verticalCollision = dy != dy0;
    // Where another side controls the movement, onGround keeps the value it already had.
    if (shouldSendMovement()) {
        onGround = dy != dy0 && dy0 < 0.0f;
    }
    collision = horizontalCollision || verticalCollision;
    // Takes the clipped dy, so a fall grows by the distance really covered.
    checkFallDamage(dy, onGround);

    // Each axis loses its motion separately, which lets an entity that hits a wall at an angle
    // slide along it.
    if (dx != dx0) {
        motion.x = 0.0f;
        onMotionBlocked(0);
    }
    if (dy != dy0) {
        motion.y = 0.0f;
        onMotionBlocked(1);
    }
    if (dz != dz0) {
        motion.z = 0.0f;
        onMotionBlocked(2);
    }

    if (makeStepSound && !guarded && !isSilent()) {
        const float mx = pos.x - x0;
        const float mz = pos.z - z0;
        // A block walked adds 0.6 and a sound is due each time walkDist passes the next whole
        // number, so on level ground steps sound about every 1.7 blocks.
        walkDist += std::sqrt(mx * mx + mz * mz) * 0.6f;
        TilePos at(pos.x, pos.y - 0.2f - heightOffset, pos.z);
        const TileID stepped = _steppedOn(*region, at, false);
        if (stepped != 0) {
            if (walkDist > static_cast<float>(nextStep)) {
                nextStep = Mth::truncToInt(walkDist) + 1;
                playStepSound(at.x, at.y, at.z, stepped);
            } else if (const float climbed = std::abs(pos.y - posOld.y); climbed > 0.01f) {
                // Reached when the horizontal way was not enough for a sound. Height gained or
                // lost since posOld counts in full, without the 0.6.
                walkDist += climbed;
                if (walkDist > static_cast<float>(nextStep)) {
                    nextStep = Mth::truncToInt(walkDist) + 1;
                    playStepSound(at.x, at.y, at.z, stepped);
                }
            }
        }
    }

    ySlideOffset *= 0.4f;
    // Comes last, so that tiles are told about the final box and pos.
    checkTileCollisions();
}

void Entity::checkTileCollisions() {
    insidePortal = false;
    // The inset keeps out tiles the box merely touches: a max.x of 5.0 becomes 4.999 and ends in
    // tile 4.
    const TilePos low(bb.min.x + 0.001f, bb.min.y + 0.001f, bb.min.z + 0.001f);
    const TilePos high(bb.max.x - 0.001f, bb.max.y - 0.001f, bb.max.z - 0.001f);
    if (region->hasChunksAt(AABB(low.toVec3(), high.toVec3()))) {
        for (int32_t x = low.x; x <= high.x; ++x) {
            for (int32_t y = low.y; y <= high.y; ++y) {
                for (int32_t z = low.z; z <= high.z; ++z) {
                    if (const Tile* tile = Tile::tiles[region->getTile(x, y, z)]) {
                        tile->entityInside(*region, x, y, z, *this);
                    }
                }
            }
        }
    }
    if (fireImmune) {
        return;
    }
    const bool wet = isInWaterOrRain();
    if (region->containsFireTile(bb)) {
        burn(1);
        // A negative fireTicks counts up toward catching fire: from -20, the 20th dry call in the
        // flames reaches 0 and ignites. In an entity already burning, the count is above 0 and
        // just grows. Being wet stops the count but not the damage of burn.
        if (!wet && ++fireTicks == 0) {
            setOnFire(15);
        }
    } else if (fireTicks <= 0) {
        // Out of the flames the delay starts over, but a positive count, an entity still burning,
        // is left to run.
        fireTicks = -flameTime;
    }
    if (wet && isOnFire() && !isInLava()) {
        Random& random = EntityRandom::shared();
        // Separate statements fix the order of the two draws, which C++ leaves open within one
        // expression. The pitch comes out between 1.2 and 2.0.
        const float r1 = random.nextFloat();
        const float r2 = random.nextFloat();
        playSound("random.fizz", 0.7f, 1.6f + (r1 - r2) * 0.4f);
        fireTicks = -flameTime;
        for (int32_t i = 0; i < 5; ++i) {
            level->addParticle(ParticleType::Explode, getRandomPointInAABB(random), Vec3(), 0);
        }
    }
}

void Entity::checkFallDamage(float dy, bool landed) {
    // Must come before the landing: entering water sets fallDistance to 0, so a fall that ends in
    // water does no damage.
    if (!isInWater()) {
        updateInWaterState();
    }
    if (landed && fallDistance > 0.0f) {
        if ((getEntityTypeId() & kEntityTypeMob) != 0) {
            TilePos at(pos.x, pos.y - 0.2f - heightOffset, pos.z);
            // Walls and gates below an air gap are not looked for here, unlike for step sounds. A
            // fence found there moves `at`, so fallOn gets the fence's own position.
            const TileID id = _steppedOn(*region, at, true);
            if (const Tile* tile = Tile::tiles[id]) {
                tile->fallOn(*region, at.x, at.y, at.z, *this, fallDistance);
            }
            if (!level->isClientSide() && fallDistance > 3.0f && id != 0) {
                // A fall of 6 gives 3 / 15 + 0.2 = 0.4 and so 60 particles; falls beyond 37 reach
                // the cap of 2.5, which is 375.
                const float share = std::min(std::ceil(fallDistance - 3.0f) / 15.0f + 0.2f, 2.5f);
                const int32_t count = Mth::truncToInt(share * 150.0f);
                Random& random = EntityRandom::shared();
                for (int32_t i = 0; i < count; ++i) {
                    const float z = random.nextFloat() * 0.2f - 0.1f;
                    const float y = random.nextFloat() * 0.1f;
                    const float x = random.nextFloat() * 0.2f - 0.1f;
                    level->addParticle(ParticleType::Terrain, Vec3(pos.x, bb.min.y, pos.z), Vec3(x, y, z),
                                       id);
                }
            }
        }
        causeFallDamage(fallDistance);
        fallDistance = 0.0f;
    } else if (!landed && dy < 0.0f) {
        // dy is negative, so this adds: falling 0.5 raises fallDistance by 0.5. Moving up leaves
        // the sum as it is.
        fallDistance -= dy;
    }
}

void Entity::causeFallDamage(float distance) {
    // A copy: a rider's damage may end its ride.
    const std::vector<Entity*> carried = riders;
    // The base entity takes no damage itself and just hands the fall on; riders that carry others
    // pass it further up.
    for (Entity* rider : carried) {
        rider->causeFallDamage(distance);
    }
}

void Entity::setSize(float width, float height) {
    const float oldWidth = bbWidth;
    const float oldHeight = bbHeight;
    bbWidth = width;
    bbHeight = height;
    if (width != oldWidth || height != oldHeight) {
        move(oldWidth - width, 0.0f, oldWidth - width);
    }
}

void Entity::moveRelative(float strafe, float forward, float speed) {
    float length = std::sqrt(strafe * strafe + forward * forward);
    if (length < 0.01f) {
        return;
    }
    // Input longer than 1 is scaled down and shorter input keeps its strength: (1, 1) gives about
    // 0.71 of the speed on each axis, (0, 0.5) gives half.
    length = std::max(length, 1.0f);
    const float k = speed / length;
    const float radians = yRot * 0.017453292f;
    const float s = std::sin(radians);
    const float c = std::cos(radians);
    // At yaw 0 forward adds to +z and strafe to +x; at yaw 90 forward points to -x.
    motion.x += strafe * k * c - forward * k * s;
    motion.z += forward * k * c + strafe * k * s;
}

void Entity::push(Entity& other) {
    // Riders and vehicles do not push, nor does an entity and the vehicle it last left, which
    // often still overlap after dismounting.
    if (riding != nullptr || other.riding != nullptr || &other == lastVehicle || other.lastVehicle == this) {
        return;
    }
    float dx = other.pos.x - pos.x;
    float dz = other.pos.z - pos.z;
    float m = std::max(std::abs(dx), std::abs(dz));
    if (m < 0.01f) {
        return;
    }
    // Dividing by the root of the larger distance makes the push grow with its square root up to 1
    // and stay level beyond. With pushthrough 0, a dx of 0.25 gives 0.5 * 0.05 = 0.025, and a dx
    // of 4 gives 2 * 0.025 = 0.05.
    m = std::sqrt(m);
    dx /= m;
    dz /= m;
    const float f = std::min(1.0f / m, 1.0f) * 0.05f * (1.0f - pushthrough);
    dx *= f;
    dz *= f;
    push(-dx, 0.0f, -dz);
    other.push(dx, 0.0f, dz);
}

bool Entity::isFree(float dx, float dy, float dz) {
    const AABB box = bb.move(dx, dy, dz);
    // Liquid counts as an obstacle too, so a spot under water is not free.
    return region->fetchAABBs(box, true).empty() && !region->containsAnyLiquid(box);
}

bool Entity::isFree(float dx, float dy, float dz, float grow) {
    const AABB box = bb.grow(grow).move(dx, dy, dz);
    return region->fetchAABBs(box, true).empty() && !region->containsAnyLiquid(box);
}

bool Entity::isInWall() {
    if (region == nullptr) {
        return false;
    }
    // Looks at the tile at head height alone; feet inside a block do not count.
    const TilePos at(pos.x, pos.y + getHeadHeight(), pos.z);
    const TileID id = region->getTile(at);
    const Tile* tile = Tile::tiles[id];
    return tile != nullptr && !tile->material->liquid && tile->material->blocksMotion && Tile::solid[id] != 0;
}

bool Entity::isInWaterOrRain() {
    // Uses what updateInWaterState last stored and makes no new look-up for water.
    if (wasInWater) {
        return true;
    }
    return region != nullptr &&
           region->dimension->getWeather().isRainingAt(TilePos(pos.x, pos.y + bbHeight, pos.z));
}

bool Entity::isInLava() {
    // The shrunken box means that brushing lava with an edge is not yet being in it.
    return region != nullptr && region->containsMaterial(bb.grow(Vec3(-0.1f, -0.4f, -0.1f)), *Material::lava);
}

bool Entity::isUnderLiquid(const Material* material) {
    if (riding != nullptr &&
        (riding->getEntityTypeId() == kEntityTypeBoat || riding->isType(kMobCategoryWaterCreature))) {
        return false;
    }
    if (region == nullptr) {
        return false;
    }
    const float eyeY = pos.y + getHeadHeight();
    const TilePos at(pos.x, eyeY, pos.z);
    const Material& there = region->getMaterial(at);
    // A null material accepts every liquid; otherwise the tile must hold exactly that material.
    if (!there.liquid || (material != nullptr && material != &there)) {
        return false;
    }
    const int32_t data = region->getData(at);
    const float d = data < 8 ? static_cast<float>(data) : 0.0f;
    // Reduces to the tile's top less d ninths: data 3 puts the surface at about 0.67 in the tile,
    // so an eye at 0.5 is under and one at 0.7 is not. Data of 8 and above counts as a full tile.
    const float surface = static_cast<float>(at.y + 1) - ((d + 1.0f) * 0.11111111f - 0.11111111f);
    return surface > eyeY;
}

AABB Entity::getWaterCheckBox() const {
    // Taking 0.4 off both ends would leave nothing of a box 0.8 high, so low boxes lose 0.1.
    const float inset = bb.max.y - bb.min.y > 0.8f ? -0.4f : -0.1f;
    return bb.grow(Vec3(0.0f, inset, 0.0f));
}

bool Entity::updateInWaterState() {
    if (level->checkAndHandleWater(getWaterCheckBox(), *this)) {
        // Splashes on the change from dry to wet alone; firstTick keeps an entity that starts out
        // in water quiet.
        if (riding == nullptr && !wasInWater && !firstTick) {
            doWaterSplashEffect();
        }
        wasInWater = true;
        fallDistance = 0.0f;
        fireTicks = 0;
        return true;
    }
    wasInWater = false;
    return false;
}

void Entity::checkInsideTiles(float grow) {
    if (region == nullptr || !region->hasChunksAt(bb)) {
        return;
    }
    // The same walk as in checkTileCollisions but over a grown box, and with no effect on
    // insidePortal or fire.
    const AABB box = bb.grow(grow);
    const TilePos low(box.min.x + 0.001f, box.min.y + 0.001f, box.min.z + 0.001f);
    const TilePos high(box.max.x - 0.001f, box.max.y - 0.001f, box.max.z - 0.001f);
    for (int32_t x = low.x; x <= high.x; ++x) {
        for (int32_t y = low.y; y <= high.y; ++y) {
            for (int32_t z = low.z; z <= high.z; ++z) {
                if (const Tile* tile = Tile::tiles[region->getTile(x, y, z)]) {
                    tile->entityInside(*region, x, y, z, *this);
                }
            }
        }
    }
}

void Entity::checkInTile(float x, float y, float z) {
    const TilePos at(x, y, z);
    const auto solid = [&](int32_t dx, int32_t dy, int32_t dz) {
        return Tile::solid[region->getTile(at.neighbor(dx, dy, dz))] != 0;
    };
    // Nothing to do unless the point itself lies in a solid tile.
    if (!solid(0, 0, 0)) {
        return;
    }
    const float fx = x - static_cast<float>(at.x);
    const float fy = y - static_cast<float>(at.y);
    const float fz = z - static_cast<float>(at.z);
    // West, east, down, up, north, south: the nearest free face wins.
    const struct {
        bool free;
        float distance;
    } faces[] = {
        {!solid(-1, 0, 0), fx},       {!solid(1, 0, 0), 1.0f - fx}, {!solid(0, -1, 0), fy},
        {!solid(0, 1, 0), 1.0f - fy}, {!solid(0, 0, -1), fz},       {!solid(0, 0, 1), 1.0f - fz},
    };
    int32_t direction = 5; // south also when no face is free
    float best = 9999.0f;
    for (int32_t face = 0; face < 6; ++face) {
        // With the point at (0.2, 0.5, 0.9) in its tile, south is nearest at 0.1; if a solid tile
        // covers that side, west at 0.2 wins and motion.x turns negative.
        if (faces[face].free && faces[face].distance < best) {
            best = faces[face].distance;
            direction = face;
        }
    }
    // From 0.1 up to 0.3, replacing the motion on the chosen axis and leaving the other two.
    const float speed = EntityRandom::shared().nextFloat() * 0.2f + 0.1f;
    switch (direction) {
    case 0: motion.x = -speed; break;
    case 1: motion.x = speed; break;
    case 2: motion.y = -speed; break;
    case 3: motion.y = speed; break;
    case 4: motion.z = -speed; break;
    default: motion.z = speed; break;
    }
}
