#pragma once

#include "world/level/biome/Biome.h"

// The taigas, cold taigas and mega taigas: spruces and pines, ferns, wolves;
// the mega forms with giant spruces, podzol, coarse dirt and mossy
// boulders.
class TaigaBiome : public Biome {
public:
    static constexpr int32_t kTypeTaiga = 0;
    static constexpr int32_t kTypeMega = 1;
    static constexpr int32_t kTypeMegaSpruce = 2;

    TaigaBiome(int32_t id, int32_t type);

    const Feature* getTreeFeature(Random& random) const override;
    // nextInt(5) != 0: fern, else grass.
    const Feature& getGrassFeature(Random& random) const override;
    // Mossy boulders (mega forms), large ferns outside limited worlds, then
    // the decorator's decoration.
    void decorate(TileSource& source, Random& random, const TilePos& chunkMin, bool limited,
                  float springLimit) const override;
    // The mega forms pick the column's top by noise (coarse dirt above 1.75,
    // podzol above -0.95, else grass); then the default builder.
    void buildSurfaceAt(Random& random, LevelChunk& chunk, const TilePos& column, float noise) const override;
    // Mega Taiga: the mega spruce taiga.
    std::unique_ptr<Biome> createMutatedCopy(int32_t id) override;

    int32_t type;
};
