#pragma once

#include "world/level/tile/EntityTile.h"

#include <array>

// The nether reactor core (id 247); the data is its look 0-2. Broken on the
// host it scatters what it was made of: six iron ingots and three diamonds.
class NetherReactorTile : public EntityTile {
public:
    static constexpr int kIronIngot = 265;
    static constexpr int kDiamond = 264;

    std::array<TextureUVSet, 3> textures;

    explicit NetherReactorTile(const std::string& textureName);

    // Data 1 and 2 their own look, any other the first.
    const TextureUVSet& getTexture(int8_t face, int data) const override;
    using Tile::getTexture;
    // Chance and bonus do not matter.
    void spawnResources(TileSource& region, int x, int y, int z, int data, float chance,
                        int bonus) const override;
};
