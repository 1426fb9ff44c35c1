/*
 * Lays the cone of leaves from its widest part up to the tip, then sets the trunk, which goes only
 * through air and leaves. The base class's draws give a height of 13..29. The crown depth is drawn
 * only once the site has been accepted.
 */
#include "world/level/levelgen/feature/MegaPineTreeFeature.h"

#include "Core/Math/Mth.h"
#include "util/Random.h"
#include "world/level/TileSource.h"
#include "world/level/levelgen/feature/FeatureTiles.h"

using namespace FeatureTiles;

MegaPineTreeFeature::MegaPineTreeFeature(bool update, bool isSpruce)
    : MegaTreeFeature(update, 13, 15, 1, 1), isSpruce(isSpruce) {}

bool MegaPineTreeFeature::place(TileSource& region, int x, int y, int z, Random& random) const {
    const TilePos pos(x, y, z);
    const int height = calcTreeHeight(random);
    if (!isFree(region, pos, height) || !prepareGround(region, pos)) {
        return false;
    }
    const int top = y + height;
    const int crownHeight = (isSpruce ? baseHeight : 3) + static_cast<int>(random.nextInt(5));
    const float perLevel = 1.0f / static_cast<float>(crownHeight);
    int previous = 0;
    for (int yy = top - crownHeight; yy <= top; ++yy) {
        const int offset = top - yy;
        // The radius shrinks from 3 at the bottom to 0 at the top: crownHeight 4 gives 3, 2, 1, 0,
        // 0 going up.
        const int r = Mth::floorToInt(static_cast<float>(offset) * perLevel * 3.5f);
        // Where a radius repeats, a layer at an even y is one wider, which makes the edge ragged.
        // previous keeps the plain r, so widening does not affect the next test.
        const bool widen = offset > 0 && r == previous && (yy & 1) == 0;
        placeDoubleTrunkLeaves(region, TilePos(x, yy, z), widen ? r + 1 : r);
        previous = r;
    }
    const FullTile log(kLog, static_cast<uint8_t>(trunkType));
    for (int k = 0; k < height; ++k) {
        const int yy = y + k;
        if (_isAirOrLeaves(region.getTile(x, yy, z))) {
            _setTile(region, x, yy, z, log);
        }
        if (k < height - 1) {
            const int columns[3][2] = {{1, 0}, {1, 1}, {0, 1}};
            for (const auto& column : columns) {
                if (_isAirOrLeaves(region.getTile(x + column[0], yy, z + column[1]))) {
                    _setTile(region, x + column[0], yy, z + column[1], log);
                }
            }
        }
    }
    return true;
}
