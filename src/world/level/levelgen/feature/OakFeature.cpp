/*
 * Draws the height, nextInt(3) + 4, before anything else and hands the rest to placeTree.
 */
#include "world/level/levelgen/feature/OakFeature.h"

#include "util/Random.h"

OakFeature::OakFeature(bool update) : TreeFeature(update, 0, 0, false) {}

bool OakFeature::place(TileSource& region, int x, int y, int z, Random& random) const {
    const int height = static_cast<int>(random.nextInt(3)) + 4;
    return placeTree(region, x, y, z, random, height);
}
