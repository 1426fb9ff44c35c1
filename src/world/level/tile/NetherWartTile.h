#pragma once

#include "world/level/tile/BushTile.h"

#include <array>

// Nether wart (id 115); the data is the growth stage 0-3. Grows on soul sand
// in any light, a stage 1 time in 10 per random tick.
class NetherWartTile : public BushTile {
public:
    std::array<TextureUVSet, 3> stageTextures;

    explicit NetherWartTile(const std::string& textureName);

    const TextureUVSet& getTexture(int8_t face, int data) const override;
    void tick(TileSource& region, int x, int y, int z, Random& random) const override;
    // Its ground alone.
    bool canSurvive(TileSource& region, int x, int y, int z) const override;
    // Soul sand only.
    bool canStandOn(TileID below) const override;
    int getResource(Random& random, int data, int bonus) const override;
    int getResourceCount(Random& random, int data, int bonus) const override;
    // One wart, 2 to 4 when grown; chance and bonus do not matter.
    void spawnResources(TileSource& region, int x, int y, int z, int data, float chance,
                        int bonus) const override;
};
