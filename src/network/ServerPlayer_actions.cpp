// What the host allows a remote player to reach and to break.

#include "network/ServerPlayer.h"

#include "Core/Math/AABB.h"
#include "game/GameMode.h"
#include "world/level/tile/Tile.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr int64_t kTickMs = 50;

// The distance from `from` to the nearest point of `box`.
float _distanceToBox(const Vec3& from, const AABB& box) {
    const Vec3 nearest(std::clamp(from.x, box.min.x, box.max.x), std::clamp(from.y, box.min.y, box.max.y),
                       std::clamp(from.z, box.min.z, box.max.z));
    return from.distanceTo(nearest);
}

} // namespace

bool ServerPlayer::isWithinReach(const TilePos& tile) const {
    const Vec3 low = tile.toVec3();
    return _eyesWithinReach(AABB(low, low + Vec3(1.0f, 1.0f, 1.0f)));
}

bool ServerPlayer::isWithinReach(const Entity& target) const {
    return _eyesWithinReach(target.bb.grow(target.getPickRadius()));
}

bool ServerPlayer::_eyesWithinReach(const AABB& box) const {
    const Vec3 eyes =
        interpolator.steps > 0 ? Vec3(interpolator.x, interpolator.y, interpolator.z) : getPos();
    const float reach = (gameType == 0 ? kSurvivalReach : kCreativeReach) + kReachMargin;
    return _distanceToBox(eyes, box) <= reach;
}

void ServerPlayer::startBreaking(const TilePos& tile, int64_t nowMs) {
    breaking = true;
    breakingTile = tile;
    breakingSinceMs = nowMs;
}

void ServerPlayer::broke(const TilePos& pos, int64_t nowMs) {
    startBreaking(pos, nowMs);
}

bool ServerPlayer::mayBreak(const TilePos& pos, const Tile& tile, int64_t nowMs) {
    const int64_t needs = getBreakingMs(tile);
    if (needs == 0) {
        return true;
    }
    if (!breaking || pos != breakingTile || needs == INT64_MAX) {
        return false;
    }
    return nowMs - breakingSinceMs >= needs * kBreakPercent / 100 - kBreakLatencyMs;
}

int64_t ServerPlayer::getBreakingMs(const Tile& tile) {
    const bool wasOnGround = onGround;
    onGround = true;
    const float perTick = GameMode::getProgressPerTick(*this, tile);
    onGround = wasOnGround;
    if (perTick >= 1.0f) {
        return 0;
    }
    if (!(perTick > 0.0f)) {
        return INT64_MAX;
    }
    return static_cast<int64_t>(std::ceil(1.0f / perTick)) * kTickMs;
}
