/*
 * Settles only the trunk height, nextInt(7) + 4 in a single draw, and returns whatever placeTree
 * makes of it.
 */
#include "world/level/levelgen/feature/JungleTreeFeature.h"

#include "util/Random.h"

JungleTreeFeature::JungleTreeFeature(bool update) : TreeFeature(update, 3, 3, true) {}

bool JungleTreeFeature::place(TileSource& region, int x, int y, int z, Random& random) const {
    const int height = static_cast<int>(random.nextInt(7)) + 4;
    return placeTree(region, x, y, z, random, height);
}
