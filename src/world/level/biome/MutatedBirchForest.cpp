/*
 * Picks a tall or an ordinary birch by one coin flip, from its own decorator and not the base's.
 */
#include "world/level/biome/MutatedBirchForest.h"

#include "util/Random.h"
#include "world/level/biome/BiomeDecorator.h"

MutatedBirchForest::MutatedBirchForest(int32_t id, Biome& base) : MutatedBiome(id, base) {}

const Feature* MutatedBirchForest::getTreeFeature(Random& random) const {
    if (random.nextBoolean()) {
        return &decorator->superBirchTree;
    }
    return &decorator->birchTree;
}
