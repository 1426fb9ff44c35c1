#pragma once

#include "world/level/tile/Tile.h"

// A tile with one texture per data value, the variants of its atlas item;
// the registry makes the stone bricks (id 98: 0 plain, 1 mossy, 2 cracked, 3
// chiseled, 4 smooth).
class MultiTextureTile : public Tile {
public:
    TextureAtlasTextureItem textures;

    MultiTextureTile(int id, const std::string& textureName, const Material& material);

    // Texture [data]; beyond the atlas entry the tile's own texture, which
    // is never set (an all-zero rectangle).
    const TextureUVSet& getTexture(int8_t face, int data) const override;
    using Tile::getTexture;
    int getSpawnResourcesAuxValue(int data) const override;
    // The description id + ".default", ".mossy", ".cracked", ".chiseled" or
    // ".smooth" + ".name"; no suffix for any other aux.
    std::string getName(const ItemInstance* stack) const override;
    using Tile::getName;
};
