#pragma once

#include "world/level/tile/Tile.h"

#include <array>

// The quartz block (id 155): 0 plain, 1 chiseled, 2 pillar.
class QuartzBlockTile : public Tile {
public:
    std::array<TextureUVSet, 7> textures;

    QuartzBlockTile();

    const TextureUVSet& getTexture(int8_t face, int data) const override;
    using Tile::getTexture;
    int getSpawnResourcesAuxValue(int data) const override;
    // "quartzBlock" + ".chiseled" (aux & 15 = 1), ".lines" (2) or ".default"
    // + ".name".
    std::string getName(const ItemInstance* stack) const override;
    using Tile::getName;
};
