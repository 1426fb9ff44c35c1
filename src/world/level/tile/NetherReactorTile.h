#pragma once

#include "world/level/tile/EntityTile.h"

#include <array>

// The nether reactor core (id 247); the data is its look 0-2.
class NetherReactorTile : public EntityTile {
public:
    std::array<TextureUVSet, 3> textures;

    explicit NetherReactorTile(const std::string& textureName);
};
