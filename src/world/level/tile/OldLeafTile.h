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

    // The plain wood word of the stack's variant ("oak" ...), untranslated.
    std::string getName(const ItemInstance* stack) const override;
    using Tile::getName;
};
