/*
 * Draws a trunk height and leaves the building to placeTree. Only a super birch makes the second
 * draw, so the flag also shifts later random numbers.
 */
#include "world/level/levelgen/feature/BirchFeature.h"

#include "util/Random.h"

BirchFeature::BirchFeature(bool update, bool superBirch)
    : TreeFeature(update, 2, 2, false), superBirch(superBirch) {}

bool BirchFeature::place(TileSource& region, int x, int y, int z, Random& random) const {
    int height = static_cast<int>(random.nextInt(3)) + 5;
    if (superBirch) {
        height += static_cast<int>(random.nextInt(7));
    }
    return placeTree(region, x, y, z, random, height);
}
