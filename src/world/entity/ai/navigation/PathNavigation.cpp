/*
 * Turns a destination into a path and a path into one wanted position per tick. The moveTo
 * overloads build a route with createPath and store it; tick then lets _followPath advance the
 * index or drop the path, and passes the current node to the move control. The straight-line tests
 * walk the tile grid in two dimensions and check floor and headroom at each step.
 * WallClimberPathNavigation also remembers the destination tile and steers at it directly once no
 * path is left.
 */
#include "world/entity/ai/navigation/PathNavigation.h"

#include "Core/Math/AABB.h"
#include "Core/Math/Mth.h"
#include "world/entity/Mob.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/ai/control/MoveControl.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/material/Material.h"
#include "world/level/tile/Tile.h"

#include <cmath>

namespace {

bool isWaterTile(TileID id) {
    return id == Tile::flowingWater->id || id == Tile::stillWater->id;
}

} // namespace

// Guards both making and following a path: a mob in mid-air gets no new route and its index stands
// still, though tick keeps steering it at the current node.
bool PathNavigation::_canUpdatePath() const {
    return mob.onGround || (canFloat && (mob.isInWater() || mob.isInLava()));
}

std::unique_ptr<Path> PathNavigation::createPath(Entity& target) {
    if (!_canUpdatePath() || mob.level == nullptr) {
        return nullptr;
    }
    return mob.level->findPath(mob, target, getMaxDistance(), canPassDoors, canOpenDoors, avoidWater,
                               canFloat);
}

std::unique_ptr<Path> PathNavigation::createPath(float x, float y, float z) {
    if (!_canUpdatePath() || mob.level == nullptr) {
        return nullptr;
    }
    // Flooring x and z puts negative coordinates in the right tile: -0.5 becomes -1, where
    // truncation would give 0.
    return mob.level->findPath(mob, Mth::floorToInt(x), Mth::truncToInt(y), Mth::floorToInt(z),
                               getMaxDistance(), canPassDoors, canOpenDoors, avoidWater, canFloat);
}

bool PathNavigation::moveTo(std::unique_ptr<Path> newPath, float newSpeed) {
    if (newPath == nullptr) {
        return false;
    }
    // An equal path is discarded and the stored one kept, because replacing it would send the mob
    // back to the first node.
    if (!newPath->sameAs(path.get())) {
        path = std::move(newPath);
    }
    if (avoidSun) {
        _trimSunlitTail();
    }
    // Tested after the trim, which can leave the path empty.
    if (path->getSize() == 0) {
        return false;
    }
    speed = newSpeed;
    // Starts a new stuck window here, so that ground covered under an earlier order is not
    // counted.
    lastStuckCheckTick = tickCount;
    lastStuckCheckPos = _currentPos();
    return true;
}

bool PathNavigation::moveTo(Entity& target, float newSpeed) {
    return moveTo(createPath(target), newSpeed);
}

bool PathNavigation::moveTo(float x, float y, float z, float newSpeed) {
    return moveTo(createPath(x, y, z), newSpeed);
}

float PathNavigation::getMaxDistance() const {
    return mob.getAttribute(SharedAttributes::followRange).getCurrentValue();
}

bool PathNavigation::isDone() const {
    return path == nullptr || path->isDone();
}

void PathNavigation::stop() {
    path.reset();
}

int32_t PathNavigation::standingY() const {
    if (!mob.isInWater() || !canFloat) {
        // The 0.1 absorbs a box that sits slightly below a tile border: a bottom at 63.95 gives
        // 64, not 63.
        return Mth::truncToInt(mob.bb.min.y + 0.1f);
    }
    const int32_t y0 = Mth::truncToInt(mob.bb.min.y);
    if (mob.region == nullptr) {
        return y0;
    }
    const int32_t x = Mth::floorToInt(mob.pos.x);
    const int32_t z = Mth::floorToInt(mob.pos.z);
    // Climbs to the first tile that is not water, looking at most 16 above the feet; in deeper
    // water the result falls back to the feet.
    for (int32_t y = y0; y <= y0 + 16; ++y) {
        if (!isWaterTile(mob.region->getTile(x, y, z))) {
            return y;
        }
    }
    return y0;
}

Vec3 PathNavigation::_currentPos() const {
    return Vec3(mob.pos.x, static_cast<float>(standingY()), mob.pos.z);
}

Vec3 PathNavigation::nodeCentre(int32_t i) const {
    const PathNode& node = path->get(i);
    // Half of the whole tiles the body takes up: width 0.6 gives 1 tile and an offset of 0.5,
    // width 1.4 gives 2 tiles and an offset of 1.
    const float c = static_cast<float>(Mth::truncToInt(mob.bbWidth + 1.0f)) * 0.5f;
    return Vec3(static_cast<float>(node.x) + c, static_cast<float>(node.y), static_cast<float>(node.z) + c);
}

void PathNavigation::tick() {
    ++tickCount;
    if (isDone()) {
        return;
    }
    if (_canUpdatePath()) {
        _followPath();
    }
    // Asked a second time because _followPath can finish the path or reset it, and the code below
    // dereferences it.
    if (isDone()) {
        return;
    }
    Vec3 waypoint = nodeCentre(path->getIndex());
    if (mob.region != nullptr) {
        const TilePos cell(waypoint);
        const Tile* tile = Tile::tiles[mob.region->getTile(cell)];
        AABB box;
        // Raises the waypoint to the top of whatever shape fills its tile, such as a slab. The two
        // doors are left out, or the mob would be steered to the top of the door.
        if (tile != nullptr && tile != Tile::woodDoor && tile != Tile::ironDoor &&
            tile->getCollisionShape(box, mob, cell.x, cell.y, cell.z)) {
            waypoint.y = box.max.y;
        }
    }
    mob.moveControl->setWantedPosition(waypoint.x, waypoint.y, waypoint.z, speed);
}

void PathNavigation::_followPath() {
    const Vec3 p = _currentPos();
    const int32_t count = path->getSize();
    const int32_t feet = Mth::truncToInt(p.y);
    int32_t end = path->getIndex();
    // Finds the end of the run of nodes at foot height. Nodes past a step up or down are neither
    // ticked off nor cut across to.
    while (end < count && path->get(end).y == feet) {
        ++end;
    }
    const float reach = mob.bbWidth > 0.6f ? mob.bbWidth : 0.6f;
    for (int32_t i = path->getIndex(); i < end; ++i) {
        // Reaching a later node also ticks off those before it, as the index jumps to i + 1. The
        // reach is the body width, but at least 0.6.
        if ((nodeCentre(i) - p).lengthSquared() < reach * reach) {
            path->setIndex(i + 1);
        }
    }
    // Body size in whole tiles, rounded so that the body fits: 0.6 wide and 1.8 high gives 1 and
    // 2.
    const int32_t sx = static_cast<int32_t>(std::ceil(mob.bbWidth));
    const int32_t sy = Mth::truncToInt(mob.bbHeight) + 1;
    // Tries the farthest node first, so the first success is the longest shortcut.
    for (int32_t i = end - 1; i >= path->getIndex(); --i) {
        if (canWalkStraight(p, nodeCentre(i), sx, sy, sx)) {
            path->setIndex(i);
            break;
        }
    }
    // Judged once more than 100 ticks have passed since the last mark. A mob that moved less than
    // 1.5 tiles in that time loses its path; otherwise the mark moves here.
    if (tickCount - lastStuckCheckTick > kStuckCheckInterval) {
        if ((lastStuckCheckPos - p).lengthSquared() < kStuckDistanceSqr) {
            stop();
        }
        lastStuckCheckTick = tickCount;
        lastStuckCheckPos = p;
    }
}

bool PathNavigation::canWalkStraight(const Vec3& from, const Vec3& to, int32_t sx, int32_t sy, int32_t sz) {
    float dx = to.x - from.x;
    float dz = to.z - from.z;
    const float lengthSqr = dx * dx + dz * dz;
    // Too short to give a direction, and the division by the length below would blow up.
    if (lengthSqr < 1.0e-6f) {
        return false;
    }
    const float length = std::sqrt(lengthSqr);
    // +0.0 for -0.0, so that a still axis never steps.
    dx = dx / length + 0.0f;
    dz = dz / length + 0.0f;
    int32_t cx = Mth::floorToInt(from.x);
    int32_t cz = Mth::floorToInt(from.z);
    const int32_t y = Mth::truncToInt(from.y);
    // The start is tested with a footprint two tiles wider than the body, the later steps with the
    // body's own size.
    if (!_hasFloorAlong(cx, y, cz, sx + 2, sy, sz + 2, from, dx, dz)) {
        return false;
    }
    const int32_t stepX = dx >= 0.0f ? 1 : -1;
    const int32_t stepZ = dz >= 0.0f ? 1 : -1;
    // Distance along the line to the next tile border on each axis. From x = 2.25 with dx = 0.5 it
    // is (3 - 2.25) / 0.5 = 1.5, and each further border adds 1 / 0.5 = 2. An axis with dx = 0
    // gets infinity and so loses the comparison below.
    float tMaxX = (static_cast<float>(cx + (dx >= 0.0f ? 1 : 0)) - from.x) / dx;
    float tMaxZ = (static_cast<float>(cz + (dz >= 0.0f ? 1 : 0)) - from.z) / dz;
    const float tDeltaX = 1.0f / std::fabs(dx);
    const float tDeltaZ = 1.0f / std::fabs(dz);
    // Borders still to cross on each axis, counted in the direction of travel; the walk ends when
    // neither count is above zero.
    int32_t rx = (Mth::floorToInt(to.x) - cx) * stepX;
    int32_t rz = (Mth::floorToInt(to.z) - cz) * stepZ;
    while (rx > 0 || rz > 0) {
        if (tMaxX < tMaxZ) {
            cx += stepX;
            tMaxX += tDeltaX;
            --rx;
        } else {
            cz += stepZ;
            tMaxZ += tDeltaZ;
            --rz;
        }
        if (!_hasFloorAlong(cx, y, cz, sx, sy, sz, from, dx, dz)) {
            return false;
        }
    }
    return true;
}

bool PathNavigation::_hasFloorAlong(int32_t x, int32_t y, int32_t z, int32_t sx, int32_t sy, int32_t sz,
                                    const Vec3& from, float dx, float dz) {
    // Centres the footprint on the tile: size 3 at x = 10 covers 9 to 11, size 2 covers 9 and 10.
    const int32_t x0 = x - sx / 2;
    const int32_t z0 = z - sz / 2;
    if (!_isClearAlong(x0, y, z0, sx, sy, sz, from, dx, dz)) {
        return false;
    }
    TileSource& region = *mob.region;
    for (int32_t cx = x0; cx < x0 + sx; ++cx) {
        for (int32_t cz = z0; cz < z0 + sz; ++cz) {
            const float ax = static_cast<float>(cx) + 0.5f - from.x;
            const float az = static_cast<float>(cz) + 0.5f - from.z;
            // A negative dot product means the tile centre lies behind the start, so a hole or
            // ledge at the mob's back does not spoil the way ahead.
            if (ax * dx + az * dz < 0.0f) {
                continue;
            }
            const TileID below = region.getTile(cx, y - 1, cz);
            if (below == 0) {
                return false;
            }
            const Material* material = Tile::tiles[below] != nullptr ? Tile::tiles[below]->material : nullptr;
            if (material == Material::lava) {
                return false;
            }
            // Water underneath counts as floor only for a mob that is already in water.
            if (material == Material::water && !mob.isInWater()) {
                return false;
            }
        }
    }
    return true;
}

bool PathNavigation::_isClearAlong(int32_t x0, int32_t y, int32_t z0, int32_t sx, int32_t sy, int32_t sz,
                                   const Vec3& from, float dx, float dz) {
    TileSource& region = *mob.region;
    const TilePos corner(x0, y, z0);
    for (int32_t cx = x0; cx < x0 + sx; ++cx) {
        for (int32_t cy = y; cy < y + sy; ++cy) {
            for (int32_t cz = z0; cz < z0 + sz; ++cz) {
                const float ax = static_cast<float>(cx) + 0.5f - from.x;
                const float az = static_cast<float>(cz) + 0.5f - from.z;
                if (ax * dx + az * dz < 0.0f) {
                    continue;
                }
                const TileID id = region.getTile(cx, cy, cz);
                const Tile* tile = Tile::tiles[id];
                // Air and ids without a Tile object count as passable; other tiles decide for
                // themselves, given the footprint's corner.
                if (id != 0 && tile != nullptr && !tile->isPathfindable(mob, corner, cx, cy, cz)) {
                    return false;
                }
            }
        }
    }
    return true;
}

void PathNavigation::_trimSunlitTail() {
    if (mob.region == nullptr) {
        return;
    }
    TileSource& region = *mob.region;
    // A mob already under open sky keeps its whole path, since trimming would leave it standing in
    // the sun.
    if (region.canSeeSky(TilePos(Mth::floorToInt(mob.pos.x), Mth::truncToInt(mob.bb.min.y + 0.01f),
                                 Mth::floorToInt(mob.pos.z)))) {
        return;
    }
    for (int32_t i = 0; i < path->getSize(); ++i) {
        if (region.canSeeSky(path->get(i).pos())) {
            // Drops the first sunlit node and the one before it: with node 5 sunlit, nodes 0 to 3
            // stay. With node 0 or 1 sunlit nothing stays, and moveTo then returns false.
            path->resize(i > 0 ? i - 1 : 0);
            return;
        }
    }
}

std::unique_ptr<Path> WallClimberPathNavigation::createPath(Entity& target) {
    // Recorded before the search, so the destination is known even when no route is found.
    targetPos = TilePos(target.pos);
    hasTarget = true;
    return PathNavigation::createPath(target);
}

std::unique_ptr<Path> WallClimberPathNavigation::createPath(float x, float y, float z) {
    targetPos = TilePos(Mth::floorToInt(x), Mth::floorToInt(y), Mth::floorToInt(z));
    hasTarget = true;
    return PathNavigation::createPath(x, y, z);
}

bool WallClimberPathNavigation::moveTo(Entity& target, float newSpeed) {
    std::unique_ptr<Path> found = createPath(target);
    if (found != nullptr) {
        return PathNavigation::moveTo(std::move(found), newSpeed);
    }
    targetPos = TilePos(target.pos);
    hasTarget = true;
    speed = newSpeed;
    // Reports success without a path, because tick will steer straight at the target tile.
    return true;
}

void WallClimberPathNavigation::tick() {
    // The base tick runs while a path is left, and also when there is nothing to steer at. Direct
    // steering starts only when the path has run out and a target remains.
    if (!isDone() || !hasTarget) {
        PathNavigation::tick();
        return;
    }
    const float width = mob.bbWidth;
    const Vec3 target(static_cast<float>(targetPos.x) + 0.5f, static_cast<float>(targetPos.y) + 0.5f,
                      static_cast<float>(targetPos.z) + 0.5f);
    if ((mob.pos - target).lengthSquared() < width * width) {
        hasTarget = false;
        return;
    }
    // A mob above the target compares itself with the target column at its own height: at y = 65.3
    // over a target at 60 it is measured against 65.5. Standing right over the tile therefore
    // counts as arrival.
    if (mob.pos.y > static_cast<float>(targetPos.y)) {
        const Vec3 level(target.x, static_cast<float>(Mth::floorToInt(mob.pos.y)) + 0.5f, target.z);
        if ((mob.pos - level).lengthSquared() < width * width) {
            hasTarget = false;
            return;
        }
    }
    mob.moveControl->setWantedPosition(target.x, static_cast<float>(targetPos.y), target.z, speed);
}
