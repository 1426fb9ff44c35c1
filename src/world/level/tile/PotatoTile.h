#pragma once

#include "world/level/tile/CropTile.h"

// The potatoes crop (id 142): potatoes are its seed and its produce, and a
// ripe one sometimes gives a poisonous potato as well.
class PotatoTile : public CropTile {
public:
    // Its own stage textures.
    TextureAtlasTextureItem cropTextures;

    PotatoTile();

    const TextureUVSet& getTexture(int8_t face, int data) const override;
    // 1 + next % (bonus + 1); 1 for bonus -1.
    int getResourceCount(Random& random, int data, int bonus) const override;
    // The crop's drop, then above stage 6 a poisonous potato 1 time in 50.
    void spawnResources(TileSource& region, int x, int y, int z, int data, float chance,
                        int bonus) const override;
    const Item* getSeedItem() const override;
    int getProduceId() const override;
};
