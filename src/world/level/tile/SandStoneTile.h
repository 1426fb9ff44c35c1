#pragma once

#include "world/level/tile/MultiTextureTile.h"

// Sandstone (id 24), one side texture per data value.
class SandStoneTile : public MultiTextureTile {
public:
    TextureUVSet topTexture;
    TextureUVSet bottomTexture;

    explicit SandStoneTile(const std::string& textureName);
};
