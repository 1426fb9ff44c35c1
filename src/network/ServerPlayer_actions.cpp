// What the host allows a remote player to reach and to break.

#include "network/ServerPlayer.h"

#include "Core/Math/AABB.h"
#include "Core/Math/Mth.h"
#include "game/GameMode.h"
#include "world/level/TileSource.h"
#include "world/level/material/Material.h"
#include "world/level/tile/Tile.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace {

// Length of one game tick in milliseconds. Breaking times are worked out in whole ticks and turned
// into the handler's clock with this, so 15 ticks come out as 750 ms.
constexpr int64_t kTickMs = 50;

// The distance from `from` to the nearest point of `box`.
float _distanceToBox(const Vec3& from, const AABB& box) {
    // Clamping each coordinate to the box's range gives the nearest point. Eyes inside the box are
    // their own nearest point, so the distance is 0.
    const Vec3 nearest(std::clamp(from.x, box.min.x, box.max.x), std::clamp(from.y, box.min.y, box.max.y),
                       std::clamp(from.z, box.min.z, box.max.z));
    return from.distanceTo(nearest);
}

} // namespace

bool ServerPlayer::isWithinReach(const TilePos& tile) const {
    // The whole unit cell counts, whatever shape the tile in it has.
    const Vec3 low = tile.toVec3();
    return _eyesWithinReach(AABB(low, low + Vec3(1.0f, 1.0f, 1.0f)));
}

bool ServerPlayer::isWithinReach(const Entity& target) const {
    return _eyesWithinReach(target.bb.grow(target.getPickRadius()));
}

Vec3 ServerPlayer::getTakenEyes() const {
    // While steps are left the host's copy is still gliding to the last taken move, so getPos()
    // lags behind where the client already is.
    return interpolator.steps > 0 ? Vec3(interpolator.x, interpolator.y, interpolator.z) : getPos();
}

bool ServerPlayer::_eyesWithinReach(const AABB& box) const {
    const Vec3 eyes = getTakenEyes();
    // Game type 0 gets 5.7 + 1 = 6.7 blocks, every other type 12 + 1 = 13.
    const float reach = (gameType == 0 ? kSurvivalReach : kCreativeReach) + kReachMargin;
    return _distanceToBox(eyes, box) <= reach;
}

void ServerPlayer::startBreaking(const TilePos& tile, int64_t nowMs) {
    // One tile is timed at a time: a start on another tile replaces the place and the clock of the
    // one before.
    breaking = true;
    breakingTile = tile;
    breakingSinceMs = nowMs;
}

void ServerPlayer::broke(const TilePos& pos, int64_t nowMs) {
    startBreaking(pos, nowMs);
}

bool ServerPlayer::mayBreak(const TilePos& pos, const Tile& tile, int64_t nowMs) {
    const int64_t needs = getBreakingMs(tile);
    // Tested before `breaking`, because a tile that goes at the first hit needs no start action.
    if (needs == 0) {
        return true;
    }
    // INT64_MAX has to leave here, as the multiplication by kBreakPercent below would overflow
    // with it.
    if (!breaking || pos != breakingTile || needs == INT64_MAX) {
        return false;
    }
    // With 1500 ms needed, the break is taken from 1050 - 200 = 850 ms after the start. With 250
    // ms needed the limit is 175 - 200 = -25, so it passes at once.
    return nowMs - breakingSinceMs >= needs * kBreakPercent / 100 - kBreakLatencyMs;
}

int64_t ServerPlayer::getBreakingMs(const Tile& tile) {
    // The ground flag is set just for the progress call and put back right after, so the player's
    // real ground state is unchanged for the rest of the tick.
    const bool wasOnGround = onGround;
    onGround = true;
    const float perTick = GameMode::getProgressPerTick(*this, tile);
    onGround = wasOnGround;
    if (perTick >= 1.0f) {
        return 0;
    }
    // Written as a negation so that NaN ends here too, along with zero and negative progress,
    // before the division below.
    if (!(perTick > 0.0f)) {
        return INT64_MAX;
    }
    // Part of a tick counts as a whole one: progress 0.03 gives 33.3, so 34 ticks or 1700 ms.
    return static_cast<int64_t>(std::ceil(1.0f / perTick)) * kTickMs;
}

bool ServerPlayer::_clearSight(const Vec3& eyes, const Vec3& point, const TilePos* target) const {
    if (region == nullptr) {
        return true;
    }
    const Vec3 d = point - eyes;
    const float length = d.length();
    // Without a usable length there is no direction to walk in, and the divisions below would give
    // NaN.
    if (!(length > 0.0f) || !std::isfinite(length)) {
        return true;
    }
    // Tile by tile along the ray (a 3-D digital walk).
    TilePos at(Mth::floorToInt(eyes.x), Mth::floorToInt(eyes.y), Mth::floorToInt(eyes.z));
    const TilePos end(Mth::floorToInt(point.x), Mth::floorToInt(point.y), Mth::floorToInt(point.z));
    const float dir[3] = {d.x / length, d.y / length, d.z / length};
    const float from[3] = {eyes.x, eyes.y, eyes.z};
    int32_t cell[3] = {at.x, at.y, at.z};
    const int32_t last[3] = {end.x, end.y, end.z};
    int32_t step[3];
    float next[3];
    float delta[3];
    for (int i = 0; i < 3; ++i) {
        step[i] = dir[i] > 0.0f ? 1 : (dir[i] < 0.0f ? -1 : 0);
        delta[i] = step[i] != 0 ? std::abs(1.0f / dir[i]) : INFINITY;
        // The first cell boundary the ray meets on this axis: the upper side going up, the lower
        // side going down. From x = 2.3 with direction 0.5 the edge is 3, `next` is 1.4 and
        // `delta` 2. An axis the ray does not move along gets INFINITY and so is not chosen.
        const float edge = static_cast<float>(cell[i]) + (step[i] > 0 ? 1.0f : 0.0f);
        next[i] = step[i] != 0 ? (edge - from[i]) / dir[i] : INFINITY;
    }
    // The cap bounds the walk, whatever the distance between the two points.
    for (int32_t visited = 0; visited < 64; ++visited) {
        if (cell[0] == last[0] && cell[1] == last[1] && cell[2] == last[2]) {
            return true;
        }
        // The axis whose boundary lies nearest along the ray is crossed next; on a tie the earlier
        // axis goes first.
        int axis = 0;
        if (next[1] < next[axis]) {
            axis = 1;
        }
        if (next[2] < next[axis]) {
            axis = 2;
        }
        // The next boundary lies beyond the point, so the ray has arrived even if rounding kept
        // the walk out of the end cell.
        if (next[axis] > length) {
            return true;
        }
        cell[axis] += step[axis];
        next[axis] += delta[axis];
        const TilePos pos(cell[0], cell[1], cell[2]);
        if (target != nullptr && pos == *target) {
            continue;
        }
        // The cell is tested after the step into it, which is why the tile the eyes are in does
        // not hide anything.
        const TileID id = region->getTile(pos);
        const Tile* tile = Tile::tiles[id];
        if (id != 0 && tile != nullptr && Tile::solid[id] != 0 && !tile->material->liquid) {
            return false;
        }
    }
    return true;
}

namespace {

// Where the host has the eyes, and where the client last had them.
std::vector<Vec3> _eyesOf(const Player& player) {
    // The host's position comes first; the second entry is there just while a taken move is still
    // being played out.
    std::vector<Vec3> eyes{player.getPos()};
    if (player.interpolator.steps > 0) {
        eyes.emplace_back(player.interpolator.x, player.interpolator.y, player.interpolator.z);
    }
    return eyes;
}

} // namespace

bool ServerPlayer::canSee(const TilePos& tile) const {
    // The centre of a face and four points 0.1 from its edges, so a face that is partly covered
    // can still be seen.
    static constexpr float kInsets[][2] = {{0.5f, 0.5f}, {0.1f, 0.1f}, {0.1f, 0.9f}, {0.9f, 0.1f}, {0.9f, 0.9f}};
    const Vec3 low = tile.toVec3();
    for (const Vec3& eyes : _eyesOf(*this)) {
        // From inside the cell no face is turned towards the eyes, so the loops below would find
        // nothing.
        if (TilePos(Mth::floorToInt(eyes.x), Mth::floorToInt(eyes.y), Mth::floorToInt(eyes.z)) == tile) {
            return true;
        }
        const float at[3] = {eyes.x - low.x, eyes.y - low.y, eyes.z - low.z};
        for (int axis = 0; axis < 3; ++axis) {
            // The faces of this axis that the eyes are in front of.
            for (const float side : {0.0f, 1.0f}) {
                // With the eyes at 2.5 on this axis, relative to the tile, the face at 1 is tried
                // and the face at 0 is skipped. Between 0 and 1 neither is tried.
                if ((side == 0.0f && at[axis] > 0.0f) || (side == 1.0f && at[axis] < 1.0f)) {
                    continue;
                }
                for (const auto& inset : kInsets) {
                    float p[3];
                    p[axis] = side;
                    // The two other axes in turn: for axis 1 (y) the insets go to z and x.
                    p[(axis + 1) % 3] = inset[0];
                    p[(axis + 2) % 3] = inset[1];
                    // Just outside the face, so that the walk ends in front of it.
                    p[axis] += side == 0.0f ? -0.001f : 0.001f;
                    const Vec3 point(low.x + p[0], low.y + p[1], low.z + p[2]);
                    if (_clearSight(eyes, point, &tile)) {
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

bool ServerPlayer::canSee(const Entity& target) const {
    const AABB& box = target.bb;
    const Vec3 centre((box.min.x + box.max.x) * 0.5f, (box.min.y + box.max.y) * 0.5f,
                      (box.min.z + box.max.z) * 0.5f);
    // Eleven points in all with the eight corners below. Those at the box's surface are pulled in
    // by 0.05, so that they do not fall into a wall or floor the box touches.
    std::vector<Vec3> points{centre, Vec3(centre.x, box.max.y - 0.05f, centre.z),
                             Vec3(centre.x, box.min.y + 0.05f, centre.z)};
    for (const float x : {box.min.x + 0.05f, box.max.x - 0.05f}) {
        for (const float y : {box.min.y + 0.05f, box.max.y - 0.05f}) {
            for (const float z : {box.min.z + 0.05f, box.max.z - 0.05f}) {
                points.emplace_back(x, y, z);
            }
        }
    }
    for (const Vec3& eyes : _eyesOf(*this)) {
        for (const Vec3& point : points) {
            // No tile is exempt here, unlike for a tile target: an opaque cube around a point of
            // the box hides that point.
            if (_clearSight(eyes, point, nullptr)) {
                return true;
            }
        }
    }
    return false;
}
