#include "network/VehicleMoveCheck.h"

#include "Core/Math/AABB.h"
#include "Core/Math/AABBClip.h"
#include "Core/Math/Mth.h"
#include "world/entity/item/Boat.h"
#include "world/level/TileSource.h"
#include "world/level/material/Material.h"
#include "world/level/tile/LiquidTile.h"
#include "world/level/tile/Tile.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Where the host has the boat and where the check last took it may differ
// by rounding once the glide there has ended.
constexpr float kSamePlace = 0.05f;
// Boxes are taken this much smaller on every side: a move's collisions
// leave a box touching a tile, never in it, and floats round either way.
// A box already in a tile is not held by it (one placed on the boat).
constexpr float kSkin = 0.01f;
// Ground this far under the box carries it.
constexpr float kGroundReach = 0.1f;
constexpr int64_t kTickMs = 50;

float _component(const Vec3& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

} // namespace

float VehicleMoveCheck::fallIn(int32_t ticks) {
    if (ticks <= 0) {
        return 0.0f;
    }
    return kGravity * static_cast<float>(ticks) * static_cast<float>(ticks + 1) * 0.5f;
}

VehicleMoveCheck::Surface VehicleMoveCheck::_surfaceOf(TileSource& region, Boat& boat, const AABB& box,
                                                       const Vec3& pos) {
    Surface surface;
    const AABB inner = box.grow(Vec3(-kSkin, 0.0f, -kSkin));
    surface.water = region.containsMaterial(inner, *Material::water);
    const AABB below(inner.min.x, inner.min.y - kGroundReach, inner.min.z, inner.max.x, inner.min.y + kSkin,
                     inner.max.z);
    surface.ground = !region.fetchCollisionShapes(boat, below, nullptr).empty();
    if (!surface.water) {
        return surface;
    }
    // The top of the water in its column, from its box's top down.
    const int32_t x = Mth::floorToInt(pos.x);
    const int32_t z = Mth::floorToInt(pos.z);
    for (int32_t y = Mth::floorToInt(box.max.y) + 1; y >= Mth::floorToInt(box.min.y) - 1; --y) {
        if (&region.getMaterial(TilePos(x, y, z)) == Material::water) {
            surface.waterTop = static_cast<float>(y + 1);
            break;
        }
    }
    if (surface.waterTop == 0.0f) {
        // Water under a side of it only: that side floats.
        surface.waterTop = inner.min.y + boat.heightOffset;
    }
    surface.current = LiquidTile::waterFlowsIn(region, inner);
    return surface;
}

double VehicleMoveCheck::_perSecond(const Surface& surface) {
    if (surface.water) {
        return kBoatOnWaterPerSecond + (surface.current ? kBoatCurrentPerSecond : 0.0);
    }
    // In the air it keeps the speed it had.
    return surface.ground ? kBoatOnLandPerSecond : kBoatOnWaterPerSecond + kBoatCurrentPerSecond;
}

bool VehicleMoveCheck::_sweepClear(TileSource& region, Boat& boat, const AABB& from, const Vec3& d) {
    const AABB start = from.grow(-kSkin);
    const std::vector<AABB> shapes = region.fetchCollisionShapes(boat, start.expand(d), nullptr);
    // Up or down first, then along x and z in either order: the straight
    // line and its corners.
    for (const int first : {0, 2}) {
        AABB box = start;
        const float dy = clipAlongAxis(shapes, box, 1, d.y);
        box = box.move(0.0f, dy, 0.0f);
        const int second = 2 - first;
        const float a = clipAlongAxis(shapes, box, first, _component(d, first));
        box = box.move(first == 0 ? a : 0.0f, 0.0f, first == 2 ? a : 0.0f);
        const float b = clipAlongAxis(shapes, box, second, _component(d, second));
        if (std::abs(dy - d.y) <= kWallSlack && std::abs(a - _component(d, first)) <= kWallSlack &&
            std::abs(b - _component(d, second)) <= kWallSlack) {
            return true;
        }
    }
    return false;
}

void VehicleMoveCheck::_restartAt(const Boat& boat, int64_t nowMs) {
    vehicleId = boat.uniqueId;
    at = boat.getPos();
    supported = true;
    standingY = at.y;
    airSinceMs = nowMs;
    airMoves = 0;
}

bool VehicleMoveCheck::_heightAllowed(const Surface& surface, const Vec3& to, int64_t nowMs) {
    const bool rising = to.y > at.y + kRiseSlack;
    if (surface.water) {
        // It floats up to the top of the water and bobs a little above it,
        // and sinks when under it.
        if (to.y > surface.waterTop + kFloatAbove || (rising && to.y < surface.waterTop - kFloatBelow)) {
            return false;
        }
    } else if (surface.ground) {
        // On land it climbs nothing.
        if (to.y > std::max(at.y, standingY) + kRiseSlack) {
            return false;
        }
    } else {
        if (supported) {
            airSinceMs = nowMs;
            airMoves = 0;
        }
        const int64_t byTime = std::max<int64_t>(nowMs - airSinceMs - kAirSlackMs, 0) / (2 * kTickMs);
        const auto ticks =
            static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(airMoves + 1, byTime), 100000));
        if (to.y > standingY + kRiseSlack - fallIn(ticks - kAirTicks)) {
            return false;
        }
        ++airMoves;
        return true;
    }
    standingY = to.y;
    airSinceMs = nowMs;
    airMoves = 0;
    return true;
}

VehicleMoveCheck::Verdict VehicleMoveCheck::check(Boat& boat, const Vec3& to, int64_t nowMs) {
    if (boat.uniqueId != vehicleId ||
        (boat.interpolator.steps < 1 && boat.getPos().distanceTo(at) > kSamePlace)) {
        _restartAt(boat, nowMs);
    }
    if (boat.region == nullptr) {
        return Verdict::Refused;
    }
    TileSource& region = *boat.region;
    const AABB was = boat.bb.move(at - boat.getPos());
    const AABB box = boat.bb.move(to - boat.getPos());
    const Surface from = _surfaceOf(region, boat, was, at);
    const Surface there = _surfaceOf(region, boat, box, to);
    const double flat = std::sqrt(static_cast<double>(to.x - at.x) * (to.x - at.x) +
                                  static_cast<double>(to.z - at.z) * (to.z - at.z));
    if (!along.spend(flat, std::max(_perSecond(from), _perSecond(there)), nowMs)) {
        return Verdict::Refused;
    }
    const float standingBefore = standingY;
    const int64_t airBefore = airSinceMs;
    const int32_t movesBefore = airMoves;
    if (!_sweepClear(region, boat, was, to - at) || !_heightAllowed(there, to, nowMs)) {
        along.giveBack();
        standingY = standingBefore;
        airSinceMs = airBefore;
        airMoves = movesBefore;
        return Verdict::Refused;
    }
    supported = there.water || there.ground;
    at = to;
    return Verdict::Taken;
}

bool VehicleMoveCheck::putBack(int64_t nowMs) {
    if (nowMs - putBackMs < kPutBackSpacingMs) {
        return false;
    }
    putBackMs = nowMs;
    return true;
}
