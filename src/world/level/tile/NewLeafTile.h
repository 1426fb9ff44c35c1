#pragma once

#include "world/level/tile/LeafTile.h"

#include <array>

// Acacia and dark oak leaves (id 161).
class NewLeafTile : public LeafTile {
public:
    // By variant: the opaque textures of fast graphics, the see-through ones of
    // fancy graphics and the item icons.
    std::array<TextureUVSet, 4> opaqueTextures;
    std::array<TextureUVSet, 4> fancyTextures;
    std::array<TextureUVSet, 4> carriedTextures;

    NewLeafTile();

    // The plain wood word of the stack's variant ("acacia", "big_oak").
    std::string getName(const ItemInstance* stack) const override;
    using Tile::getName;
};
