#pragma once

#include "world/level/tile/Tile.h"

// The bookshelf (id 47); it breaks into three books.
class BookshelfTile : public Tile {
public:
    static constexpr int kBook = 340;

    // Top and bottom.
    TextureUVSet endTexture;

    explicit BookshelfTile(const std::string& textureName);

    // Planks on top and bottom, books on the sides.
    const TextureUVSet& getTexture(int8_t face) const override;
    using Tile::getTexture;
    int getResource(Random& random, int data, int bonus) const override;
    int getResourceCount(Random& random, int data, int bonus) const override;
};
