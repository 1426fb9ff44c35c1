#include "network/PlayerMoveCheck.h"

#include "Core/Math/AABB.h"
#include "Core/Math/Mth.h"
#include "world/effect/ActiveMobEffect.h"
#include "world/effect/MobEffect.h"
#include "world/entity/Entity.h"
#include "world/entity/player/Player.h"
#include "world/level/TileSource.h"
#include "world/level/tile/Tile.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Where the host last took the player and where it has it may differ by
// rounding once the glide there has ended.
constexpr float kSamePlace = 0.01f;
// Boxes are taken this much smaller on every side: a client's collisions
// leave its box touching a tile, never in it, and floats round either way.
constexpr float kSkin = 0.05f;
// Ground this far under the feet still carries them.
constexpr float kGroundReach = 0.3f;

bool _climbableOrClinging(TileSource& region, const AABB& box) {
    const int32_t x0 = Mth::floorToInt(box.min.x);
    const int32_t y0 = Mth::floorToInt(box.min.y);
    const int32_t z0 = Mth::floorToInt(box.min.z);
    const int32_t x1 = Mth::floorToInt(box.max.x);
    const int32_t y1 = Mth::floorToInt(box.max.y);
    const int32_t z1 = Mth::floorToInt(box.max.z);
    for (int32_t x = x0; x <= x1; ++x) {
        for (int32_t y = y0; y <= y1; ++y) {
            for (int32_t z = z0; z <= z1; ++z) {
                const Tile* tile = Tile::tiles[region.getTile(x, y, z)];
                if (tile != nullptr && (tile == Tile::ladder || tile == Tile::vine || tile == Tile::web)) {
                    return true;
                }
            }
        }
    }
    return false;
}

} // namespace

void PlayerMoveCheck::_restartAt(const Player& player, int64_t nowMs) {
    started = true;
    at = player.getPos();
    standingY = at.y;
    airSinceMs = nowMs;
    airMoves = 0;
}

void PlayerMoveCheck::_refill(int64_t nowMs) {
    if (!filled) {
        filled = true;
        refilledMs = nowMs;
        blocks = kBlocksPerSecond * kBurstSeconds;
        fall = kFallPerSecond * kBurstSeconds;
        return;
    }
    const double seconds = static_cast<double>(std::max<int64_t>(nowMs - refilledMs, 0)) / 1000.0;
    blocks = std::min(kBlocksPerSecond * kBurstSeconds, blocks + kBlocksPerSecond * seconds);
    fall = std::min(kFallPerSecond * kBurstSeconds, fall + kFallPerSecond * seconds);
    refilledMs = std::max(refilledMs, nowMs);
}

bool PlayerMoveCheck::_spend(const Vec3& from, const Vec3& to) {
    const Vec3 step = to - from;
    const double up = std::max(step.y, 0.0f);
    const double down = std::max(-step.y, 0.0f);
    const double along =
        std::sqrt(static_cast<double>(step.x) * step.x + static_cast<double>(step.z) * step.z + up * up);
    if (!(along <= blocks) || !(down <= fall)) {
        return false;
    }
    blocks -= along;
    fall -= down;
    return true;
}

bool PlayerMoveCheck::_survivalAllows(Player& player, const Vec3& to, int64_t nowMs) {
    if (player.region == nullptr) {
        return true;
    }
    TileSource& region = *player.region;
    const AABB box = player.bb.move(to - player.getPos());
    if (!player.abilities.noClip) {
        // Tiles it was already in (one placed on it, a tree grown into it)
        // do not hold it; new ones do.
        const std::vector<AABB> inside =
            region.fetchCollisionShapes(player, player.bb.move(at - player.getPos()).grow(-kSkin), nullptr);
        for (const AABB& shape : region.fetchCollisionShapes(player, box.grow(-kSkin), nullptr)) {
            if (std::find(inside.begin(), inside.end(), shape) == inside.end()) {
                return false;
            }
        }
    }
    if (player.abilities.mayfly) {
        return true;
    }
    const AABB soles(box.min.x, box.min.y - kSkin, box.min.z, box.max.x, box.min.y + kSkin, box.max.z);
    grounded = !region.fetchCollisionShapes(player, soles, nullptr).empty();
    const AABB feet(box.min.x, box.min.y - kGroundReach, box.min.z, box.max.x, box.min.y + kSkin, box.max.z);
    const bool standing = grounded || !region.fetchCollisionShapes(player, feet, nullptr).empty() ||
                          region.containsAnyLiquid(box) ||
                          _climbableOrClinging(region, box.grow(Vec3(kSkin, kGroundReach, kSkin)));
    if (standing) {
        standingY = to.y;
        airSinceMs = nowMs;
        airMoves = 0;
        return true;
    }
    float rise = kMaxRise;
    if (const ActiveMobEffect* boost = player.getEffect(MobEffect::kJumpBoost)) {
        rise += static_cast<float>(boost->amplifier + 1) * kRisePerJumpBoost;
    }
    if (to.y - standingY > rise) {
        return false;
    }
    const bool longInAir = airMoves + 1 > kAirMoves || nowMs - airSinceMs > kAirMs;
    if (longInAir && !(to.y < at.y)) {
        return false;
    }
    ++airMoves;
    return true;
}

PlayerMoveCheck::Verdict PlayerMoveCheck::check(Player& player, const Vec3& to, int64_t nowMs) {
    if (!started || (player.interpolator.steps < 1 && player.getPos().distanceTo(at) > kSamePlace)) {
        _restartAt(player, nowMs);
    }
    if (wasPushed) {
        wasPushed = false;
        standingY = std::max(standingY, at.y);
        airSinceMs = nowMs;
        airMoves = 0;
    }
    _refill(nowMs);
    const double blocksBefore = blocks;
    const double fallBefore = fall;
    if (!_spend(at, to)) {
        return Verdict::Refused;
    }
    const bool wasGrounded = grounded;
    grounded = false;
    if (player.gameType == 0 && !_survivalAllows(player, to, nowMs)) {
        blocks = blocksBefore;
        fall = fallBefore;
        grounded = wasGrounded;
        return Verdict::Refused;
    }
    at = to;
    return Verdict::Taken;
}

PlayerMoveCheck::Verdict PlayerMoveCheck::checkVehicle(const Entity& vehicle, const Vec3& to, int64_t nowMs) {
    _refill(nowMs);
    if (vehicle.uniqueId != vehicleId) {
        vehicleId = vehicle.uniqueId;
        vehicleAt = vehicle.getPos();
    }
    // From where it was last taken, or from where the host has it when that
    // is nearer (the host may move it too).
    const Vec3& from =
        to.distanceTo(vehicle.getPos()) < to.distanceTo(vehicleAt) ? vehicle.getPos() : vehicleAt;
    if (!_spend(from, to)) {
        return Verdict::Refused;
    }
    vehicleAt = to;
    return Verdict::Taken;
}

bool PlayerMoveCheck::putBack(int64_t nowMs) {
    if (nowMs - putBackMs < kPutBackSpacingMs) {
        return false;
    }
    putBackMs = nowMs;
    return true;
}
