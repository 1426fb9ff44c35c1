#pragma once

#include "world/level/tile/CropTile.h"

// The beetroot crop (id 244). Its drop ignores chance and bonus: one seed
// below stage 7; ripe, three seed rolls and one or two beetroots.
class BeetrootTile : public CropTile {
public:
    // Its own stage textures.
    TextureAtlasTextureItem cropTextures;

    BeetrootTile();

    const TextureUVSet& getTexture(int8_t face, int data) const override;
    void spawnResources(TileSource& region, int x, int y, int z, int data, float chance,
                        int bonus) const override;
    const Item* getSeedItem() const override;
    int getProduceId() const override;
};
