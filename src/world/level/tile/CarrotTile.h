#pragma once

#include "world/level/tile/CropTile.h"

// The carrots crop (id 141): carrots are its seed and its produce.
class CarrotTile : public CropTile {
public:
    // Its own stage textures.
    TextureAtlasTextureItem cropTextures;

    CarrotTile();

    const TextureUVSet& getTexture(int8_t face, int data) const override;
    // 1 + next % (bonus + 1); 1 for bonus -1.
    int getResourceCount(Random& random, int data, int bonus) const override;
    const Item* getSeedItem() const override;
    int getProduceId() const override;
};
