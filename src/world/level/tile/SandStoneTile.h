#pragma once

#include "world/level/tile/MultiTextureTile.h"

// Sandstone (id 24): 0 plain, 1 chiseled, 2 smooth, by their side textures;
// one top texture, and a bottom texture of its own for the plain kind.
class SandStoneTile : public MultiTextureTile {
public:
    TextureUVSet topTexture;
    TextureUVSet bottomTexture;

    explicit SandStoneTile(const std::string& textureName);

    const TextureUVSet& getTexture(int8_t face, int data) const override;
    using Tile::getTexture;
    // The description id + ".default", ".chiseled" or ".smooth" + ".name";
    // no suffix for any other aux.
    std::string getName(const ItemInstance* stack) const override;
    using Tile::getName;
};
