#pragma once

#include "world/level/biome/Biome.h"
#include "world/level/levelgen/feature/OreFeature.h"

// The extreme hills: spruces, emerald ore and silverfish stone in the rock,
// stone or gravel where the surface noise runs far.
class ExtremeHillsBiome : public Biome {
public:
    static constexpr int32_t kTypePlain = 0;
    static constexpr int32_t kTypeExtraTrees = 1;
    static constexpr int32_t kTypeMutated = 2;

    ExtremeHillsBiome(int32_t id, bool extraTrees);

    // nextInt(3) != 0: the spruce; else the fancy tree when nextInt(10) is
    // 0, else the normal tree.
    const Feature* getTreeFeature(Random& random) const override;
    // The decorator's decoration, then 3 to 8 emerald attempts (stone only)
    // and 7 silverfish veins in the lowest 32 tiles.
    void decorate(TileSource& source, Random& random, const TilePos& chunkMin, bool limited,
                  float springLimit) const override;
    // Grass over dirt; gravel for the variant where the noise is below -0.1
    // or above 0.2; else stone above 1.0 unless the hills have extra trees.
    void buildSurfaceAt(Random& random, LevelChunk& chunk, const TilePos& column, float noise) const override;
    // An ExtremeHillsBiome of the variant type named " M".
    std::unique_ptr<Biome> createMutatedCopy(int32_t id) override;

    int32_t type;
    OreFeature silverfishFeature;
};
