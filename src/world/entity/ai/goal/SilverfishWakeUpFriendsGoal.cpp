/*
 * Counts down a timer set from outside, then searches outward from the silverfish and destroys egg
 * tiles. The layer loop is outermost, so the silverfish's own layer is finished before those above
 * and below.
 */
#include "world/entity/ai/goal/SilverfishWakeUpFriendsGoal.h"

#include "Core/Math/TilePos.h"
#include "world/entity/monster/Silverfish.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/tile/Tile.h"

namespace {

// The i-th offset of the walking order 0, 1, -1, 2, -2, ...
constexpr int32_t _walk(int32_t i) {
    // For example, 3 gives 2 and 4 gives -2; running to twice the range therefore covers both
    // ends.
    return i % 2 == 1 ? (i + 1) / 2 : -(i / 2);
}

} // namespace

void SilverfishWakeUpFriendsGoal::tick() {
    if (--wakeUpTimer > 0) {
        return;
    }
    TileSource& region = *silverfish.region;
    const TileID egg = Tile::monsterEgg != nullptr ? Tile::monsterEgg->id : 97;
    const TilePos base(silverfish.pos);
    for (int32_t iy = 0; iy <= 2 * kRangeY; ++iy) {
        for (int32_t ix = 0; ix <= 2 * kRangeXZ; ++ix) {
            for (int32_t iz = 0; iz <= 2 * kRangeXZ; ++iz) {
                const TilePos at(base.x + _walk(ix), base.y + _walk(iy), base.z + _walk(iz));
                if (region.getTile(at) != egg) {
                    continue;
                }
                silverfish.level->destroyTile(region, at);
                // One random bit decides whether the search ends after this egg.
                if ((silverfish.random._genRandInt32() & 0x8000000u) != 0) {
                    return;
                }
            }
        }
    }
}
