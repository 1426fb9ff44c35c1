/*
 * Makes ten tries at a random tile offset around a mob, settles each on the ground and keeps the
 * one the mob rates highest. The three public methods differ only in the direction and distances
 * they hand to generate, which does the work. The mob's home restriction acts twice: it shifts the
 * offsets toward home and, when the mob is near enough, rejects tiles outside.
 */
#include "world/entity/ai/util/RandomTargetPos.h"

#include "Core/Math/Mth.h"
#include "Core/Math/TilePos.h"
#include "world/entity/PathfinderMob.h"
#include "world/level/TileSource.h"

#include <cstdint>

namespace {

// A draw modulo n; 0 without a draw when n is 0.
int32_t draw(Random& random, int32_t n) {
    return n > 0 ? static_cast<int32_t>(random._genRandInt32() % static_cast<uint32_t>(n)) : 0;
}

// Moves the candidate onto a standing spot within yDist of the mob's
// height; false when there is none.
bool settleOnGround(TilePos& candidate, PathfinderMob& mob, int yDist) {
    TileSource& region = *mob.region;
    const int32_t x = candidate.x;
    const int32_t z = candidate.z;
    auto solid = [&](int32_t y) { return region.isSolidBlockingTile(x, y, z); };
    if (solid(candidate.y) && !solid(candidate.y + 1)) {
        return true;
    }
    const int32_t mobY = Mth::truncToInt(mob.pos.y);
    // Searches downward before upward, so lower ground wins. From y = 70 over a solid tile at 66
    // with 67 open, the result is 67.
    for (int32_t h = candidate.y; h >= mobY - yDist; --h) {
        if (solid(h) && !solid(h + 1)) {
            candidate.y = h + 1;
            return true;
        }
    }
    for (int32_t h = candidate.y + 1; h <= mobY + yDist; ++h) {
        if (!solid(h) && solid(h - 1)) {
            candidate.y = h + 1;
            return true;
        }
    }
    return false;
}

bool generate(Vec3& out, PathfinderMob& mob, int xz, int y, const Vec3* direction) {
    if (mob.region == nullptr) {
        return false;
    }
    Random& random = mob.random;
    const TilePos feet(Mth::floorToInt(mob.pos.x), Mth::floorToInt(mob.pos.y), Mth::floorToInt(mob.pos.z));
    bool restricted = false;
    if (mob.hasRestriction()) {
        const float dx = static_cast<float>(feet.x - mob.restrictCenter.x);
        const float dy = static_cast<float>(feet.y - mob.restrictCenter.y);
        const float dz = static_cast<float>(feet.z - mob.restrictCenter.z);
        const float reach = mob.restrictRadius + static_cast<float>(xz);
        // True only while the mob is near enough for a pick to land inside its home area. With
        // radius 16 and xz = 10, 26 squared is 676; a mob 30 away gives 904, so its tiles are not
        // rejected and the pull below brings it back by degrees.
        restricted = reach * reach > dx * dx + dy * dy + dz * dz + 4.0f;
    }
    bool found = false;
    float best = -99999.0f;
    TilePos kept;
    for (int32_t i = 0; i < 10; ++i) {
        // Offsets run from -xz to xz - 1, so -10 to 9 for 10. The draws come in the order z, y, x,
        // and reordering them would change the tile a given generator state leads to.
        const int32_t oz = draw(random, 2 * xz) - xz;
        int32_t oy = draw(random, 2 * y) - y;
        int32_t ox = draw(random, 2 * xz) - xz;
        int32_t pz = oz;
        // A try that points backward is used up, not redrawn, so fewer than ten tiles may be
        // rated. The test sees the offsets before the pull toward home.
        if (direction != nullptr &&
            static_cast<float>(ox) * direction->x + static_cast<float>(oz) * direction->z < 0.0f) {
            continue;
        }
        if (mob.hasRestriction() && xz > 1) {
            // Shifts toward the home centre by less than half the range: for xz = 10 the shift is
            // 0 to 4.
            const int32_t half = xz / 2;
            if (mob.pos.x > static_cast<float>(mob.restrictCenter.x)) {
                ox -= draw(random, half);
            } else {
                ox += draw(random, half);
            }
            if (mob.pos.z > static_cast<float>(mob.restrictCenter.z)) {
                pz -= draw(random, half);
            } else {
                pz += draw(random, half);
            }
        }
        TilePos candidate(feet.x + ox, feet.y + oy, feet.z + pz);
        if (!settleOnGround(candidate, mob, y) || (restricted && !mob.isWithinRestriction(candidate))) {
            continue;
        }
        const float value = mob.rateTargetPosition(candidate);
        // On equal ratings the earlier try stays.
        if (value > best) {
            best = value;
            kept = candidate;
            found = true;
        }
    }
    if (!found) {
        return false;
    }
    out = Vec3(static_cast<float>(kept.x), static_cast<float>(kept.y), static_cast<float>(kept.z));
    return true;
}

} // namespace

bool RandomTargetPos::getPos(Vec3& out, PathfinderMob& mob, int xzDist, int yDist,
                             const std::optional<Vec3>& direction) {
    return generate(out, mob, xzDist, yDist, direction ? &*direction : nullptr);
}

bool RandomTargetPos::getPosTowards(Vec3& out, PathfinderMob& mob, int xzDist, int yDist,
                                    const Vec3& target) {
    const Vec3 direction = target - mob.pos;
    return generate(out, mob, xzDist, yDist, &direction);
}

bool RandomTargetPos::getPosAway(Vec3& out, PathfinderMob& mob, const Vec3& from) {
    // Points from the threat to the mob, so offsets leading back toward the threat fail the
    // direction test.
    const Vec3 direction = mob.pos - from;
    return generate(out, mob, 16, 7, &direction);
}
