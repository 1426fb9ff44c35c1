/*
 * Draws the proportions, has the base class test the space and raise the trunk, then adds leaf
 * layers from the tip down. If isFree fails, only the height has been drawn.
 */
#include "world/level/levelgen/feature/SpruceFeature.h"

#include "util/Random.h"

#include <algorithm>
#include <cstdlib>

SpruceFeature::SpruceFeature(bool update) : TreeFeature(update, 1, 1, false) {}

bool SpruceFeature::place(TileSource& region, int x, int y, int z, Random& random) const {
    const int height = static_cast<int>(random.nextInt(4)) + 6;
    if (!isFree(region, x, y, z, height)) {
        return false;
    }
    // Leaves reach down to y + 1 or y + 2, which keeps the foot bare.
    const int layers = height - static_cast<int>(random.nextInt(2)) - 1;
    const int maxRadius = static_cast<int>(random.nextInt(2)) + 2;
    const int trunkHeight = height - static_cast<int>(random.nextInt(3));
    if (!placeTrunk(region, x, y, z, trunkHeight, random)) {
        return true;
    }
    int r = static_cast<int>(random.nextInt(2));
    int limit = 1;
    int resetTo = 0;
    for (int yy = y + height; yy >= y + height - layers; --yy) {
        for (int xx = x - r; xx <= x + r; ++xx) {
            for (int zz = z - r; zz <= z + r; ++zz) {
                if (r > 0 && std::abs(xx - x) == r && std::abs(zz - z) == r) {
                    continue;
                }
                placeLeaf(region, xx, yy, zz);
            }
        }
        // At the limit the radius falls back and the limit grows up to maxRadius. Starting at 0
        // with maxRadius 3, the layers run 0, 1, 0, 1, 2, 1, 2, 3, 1.
        if (r >= limit) {
            r = resetTo;
            resetTo = 1;
            limit = std::min(limit + 1, maxRadius);
        } else {
            ++r;
        }
    }
    return true;
}
