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

    // Fancy or opaque by the leaf fancy flag; variants 2 and 3 have none.
    const TextureUVSet& getTexture(int8_t face, int data) const override;
    const TextureUVSet& getCarriedTexture(int8_t face, int data) const override;
    // The plain wood word of the stack's variant ("acacia", "big_oak").
    std::string getName(const ItemInstance* stack) const override;
    using Tile::getName;
    // The acacia and dark oak saplings (sapling data 4 and 5).
    int getSpawnResourcesAuxValue(int data) const override;
    // Natural dark oak leaves (data exactly 1) bear apples.
    void dropApple(TileSource& region, int x, int y, int z, int data) const override;
};
