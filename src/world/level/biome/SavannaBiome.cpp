/*
 * Sets up the savanna's plants and derives its rougher variant. The optional double plant comes
 * before the shared decoration and uses the same generator, so limited worlds, which skip its
 * draws, decorate differently from the same seed.
 */
#include "world/level/biome/SavannaBiome.h"

#include "util/Random.h"
#include "world/level/TileSource.h"
#include "world/level/biome/BiomeDecorator.h"
#include "world/level/biome/MutatedSavannaBiome.h"

SavannaBiome::SavannaBiome(int32_t id) : Biome(id, kKindSavanna) {
    decorator->treeCount = 1.0f;
    decorator->flowerCount = 4;
    decorator->grassCount = 20;
}

const Feature* SavannaBiome::getTreeFeature(Random& random) const {
    if (random.nextInt(5) != 0) {
        return &decorator->savannaTree;
    }
    return &decorator->normalTree;
}

void SavannaBiome::decorate(TileSource& source, Random& random, const TilePos& chunkMin, bool limited,
                            float springLimit) const {
    if (!limited) {
        const int32_t x = chunkMin.x + static_cast<int32_t>(random.nextInt(16));
        const int32_t z = chunkMin.z + static_cast<int32_t>(random.nextInt(16));
        decorator->doublePlantFeature.place(source, x, source.getHeightmap(x, z), z, random, 2);
    }
    Biome::decorate(source, random, chunkMin, limited, springLimit);
}

std::unique_ptr<Biome> SavannaBiome::createMutatedCopy(int32_t id) {
    auto variant = std::make_unique<MutatedSavannaBiome>(id, *this);
    // Replaces the values MutatedBiome's constructor set. They come from this biome's current
    // fields, so those must be final by now: depth 0.125 gives 0.3625 and scale 0.05 gives 1.225.
    variant->temperature = (temperature + 1.0f) * 0.5f;
    variant->depth = depth * 0.5f + 0.3f;
    variant->scale = scale * 0.5f + 1.2f;
    return variant;
}
