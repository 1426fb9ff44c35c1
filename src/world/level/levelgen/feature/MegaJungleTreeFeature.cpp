/*
 * Builds the tree in an order its tile tests rely on: crown first, then branches with their leaf
 * tufts, then the trunk with its vines. The trunk may replace leaves and so cuts through the
 * crown, while vines need air and stay out of foliage already there. All choices are drawn in
 * sequence from one random source, so moving a step changes the resulting trees.
 */
#include "world/level/levelgen/feature/MegaJungleTreeFeature.h"

#include "Core/Math/Mth.h"
#include "Core/Math/SineTable.h"
#include "util/Random.h"
#include "world/level/TileSource.h"
#include "world/level/levelgen/feature/FeatureTiles.h"

using namespace FeatureTiles;

MegaJungleTreeFeature::MegaJungleTreeFeature(bool update, int32_t baseHeight, int32_t heightInterval,
                                             int32_t trunkType, int32_t leafType)
    : MegaTreeFeature(update, baseHeight, heightInterval, trunkType, leafType) {}

void MegaJungleTreeFeature::_placeVine(TileSource& region, Random& random, int x, int y, int z,
                                       int data) const {
    // The draw comes before the tile test, so it is spent even where no vine fits.
    if (random.nextInt(3) != 0 && region.getTile(x, y, z) == kAir) {
        _setTile(region, x, y, z, FullTile(kVine, static_cast<uint8_t>(data)));
    }
}

bool MegaJungleTreeFeature::place(TileSource& region, int x, int y, int z, Random& random) const {
    const TilePos pos(x, y, z);
    const int height = calcTreeHeight(random);
    // isFree only reads while prepareGround writes dirt, so a site refused for lack of space keeps
    // its ground.
    if (!isFree(region, pos, height) || !prepareGround(region, pos)) {
        return false;
    }
    placeDoubleTrunkLeaves(region, TilePos(x, y + height - 2, z), 5);
    placeDoubleTrunkLeaves(region, TilePos(x, y + height - 1, z), 4);
    placeDoubleTrunkLeaves(region, TilePos(x, y + height, z), 3);

    const SineTable& table = SineTable::instance();
    const FullTile log(kLog, static_cast<uint8_t>(trunkType));
    // With height 20 the first branch level is y + 15..18, and others follow 2..5 lower while
    // above y + 10.
    for (int branchY = y + height - 2 - static_cast<int>(random.nextInt(4)); branchY > y + height / 2;
         branchY -= 2 + static_cast<int>(random.nextInt(4))) {
        const float angle = random.nextFloat() * 3.1415927f * 2.0f;
        const float s = table.sin(angle);
        const float c = table.cos(angle);
        int endX = x;
        int endZ = z;
        for (int i = 0; i < 5; ++i) {
            // Truncation is towards zero: for c = 1 the offsets run 1, 2, 3, 4, 5, for c = -1 they
            // run 1, 0, 0, -1, -2. The logs climb from branchY - 3 to branchY - 1.
            endX = x + Mth::truncToInt(static_cast<float>(i) * c + 1.5f);
            endZ = z + Mth::truncToInt(static_cast<float>(i) * s + 1.5f);
            _setTile(region, endX, branchY - 3 + i / 2, endZ, log);
        }
        // The tuft narrows upwards over the branch end, with radii 2, 1 or 3, 2, 1.
        for (int yy = branchY - static_cast<int>(random.nextInt(2)) - 1; yy <= branchY; ++yy) {
            placeSingleTrunkLeaves(region, TilePos(endX, yy, endZ), branchY - yy + 1);
        }
    }

    // The columns in order, each with its two outer faces: (dx, dz, data).
    struct Column {
        int dx, dz;
        // Vine offsets count from the base column, not from this one. The data goes with the side:
        // 8 at -x, 2 at +x, 1 at -z, 4 at +z.
        int vineA[3];
        int vineB[3];
    };
    static constexpr Column kColumns[4] = {
        {0, 0, {-1, 0, 8}, {0, -1, 1}},
        {1, 0, {2, 0, 2}, {1, -1, 1}},
        {1, 1, {2, 1, 2}, {1, 2, 4}},
        {0, 1, {-1, 1, 8}, {0, 2, 4}},
    };
    for (int k = 0; k < height; ++k) {
        const int yy = y + k;
        for (int n = 0; n < 4; ++n) {
            // The top level has only the first column, so the trunk ends in a single log under the
            // last crown layer.
            if (n > 0 && k >= height - 1) {
                break;
            }
            const Column& column = kColumns[n];
            if (!_isAirOrLeaves(region.getTile(x + column.dx, yy, z + column.dz))) {
                continue;
            }
            _setTile(region, x + column.dx, yy, z + column.dz, log);
            if (k > 0) {
                _placeVine(region, random, x + column.vineA[0], yy, z + column.vineA[1], column.vineA[2]);
                _placeVine(region, random, x + column.vineB[0], yy, z + column.vineB[1], column.vineB[2]);
            }
        }
    }
    return true;
}
