#pragma once

#include "world/level/tile/HeavyTile.h"

// Sand (id 12); data 0 sand, any other value red sand, which drops as red
// sand and sheds red dust.
class SandTile : public HeavyTile {
public:
    TextureUVSet sandTexture;
    TextureUVSet redSandTexture;

    SandTile();

    using Tile::getTexture;
    const TextureUVSet& getTexture(int8_t face, int data) const override;
    // The description id + ".red.name" for a stack of a non-zero aux value,
    // else + ".default.name".
    std::string getName(const ItemInstance* stack) const override;
    int getSpawnResourcesAuxValue(int data) const override;
    Color getDustColor(int data) const override;
};
