#pragma once

#include "world/level/biome/Biome.h"

// The forests: oak and birch woods, the flower forest and the roofed forest
// with its grid of dark oaks and huge mushrooms.
class ForestBiome : public Biome {
public:
    static constexpr int32_t kTypeForest = 0;
    static constexpr int32_t kTypeFlower = 1;
    static constexpr int32_t kTypeBirch = 2;
    static constexpr int32_t kTypeRoofed = 3;

    ForestBiome(int32_t id, int32_t type);

    // A birch forest keeps the value as given (no reordering, no alpha); its
    // second colour is 0x023310 with the flag, else 0x056621.
    Biome& setColor(int32_t rgb, bool halveSecond) override;
    using Biome::setColor;
    const Feature* getTreeFeature(Random& random) const override;
    // The flower forest's red flowers by noise A; elsewhere the yellow
    // flower. No draw.
    void getFlowerTypeAndData(FullTile& out, Random& random, const TilePos& pos) const override;
    // The roofed grid, the double plants, then the decorator's decoration.
    void decorate(TileSource& source, Random& random, const TilePos& chunkMin, bool limited,
                  float springLimit) const override;
    bool isHumid() const override;
    // Forest: the flower forest; the birch forests: MutatedBirchForest.
    std::unique_ptr<Biome> createMutatedCopy(int32_t id) override;

    int32_t type;
};
