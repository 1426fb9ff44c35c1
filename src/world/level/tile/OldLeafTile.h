#pragma once

#include "world/level/tile/LeafTile.h"

#include <array>

// Oak, spruce, birch and jungle leaves (id 18).
class OldLeafTile : public LeafTile {
public:
    // By variant: the opaque textures of fast graphics, the see-through ones of
    // fancy graphics and the item icons.
    std::array<TextureUVSet, 4> opaqueTextures;
    std::array<TextureUVSet, 4> fancyTextures;
    std::array<TextureUVSet, 4> carriedTextures;

    OldLeafTile();

    // Fancy or opaque by the leaf fancy flag.
    const TextureUVSet& getTexture(int8_t face, int data) const override;
    const TextureUVSet& getCarriedTexture(int8_t face, int data) const override;
    // The plain wood word of the stack's variant ("oak" ...), untranslated.
    std::string getName(const ItemInstance* stack) const override;
    using Tile::getName;
    // Spruce and birch have colours of their own.
    int getColor(TileSource& region, int x, int y, int z) const override;
    using Tile::getColor;
    // Natural oak leaves (data exactly 0) bear apples.
    void dropApple(TileSource& region, int x, int y, int z, int data) const override;
};
