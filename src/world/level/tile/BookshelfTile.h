#pragma once

#include "world/level/tile/Tile.h"

// The bookshelf (id 47).
class BookshelfTile : public Tile {
public:
    // Top and bottom.
    TextureUVSet endTexture;

    explicit BookshelfTile(const std::string& textureName);
};
