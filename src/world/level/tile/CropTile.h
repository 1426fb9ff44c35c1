#pragma once

#include "world/level/tile/BushTile.h"

class Item;

// Wheat (id 59), and the base of the other crops. The data is the growth
// stage 0-7 (7 ripe). A crop stands on farmland, grows one stage with chance
// 1 in c per random tick in light 9 or more, c set by the farmland around it,
// and drops its produce when ripe plus a chance of seeds at any stage.
class CropTile : public BushTile {
public:
    // The stage textures.
    TextureAtlasTextureItem wheatTextures;

    CropTile(int id, const std::string& textureName);

    // Two to four stages more, at most 7; false when already ripe.
    bool onFertilized(TileSource& region, int x, int y, int z) const override;
    // Always from the wheat textures, whatever the crop.
    const TextureUVSet& getTexture(TileSource& region, int x, int y, int z, int8_t face) const override;
    const TextureUVSet& getTexture(int8_t face, int data) const override;
    // For picking, (stage + 1) sevenths of the cell high: a ripe crop reaches
    // above it.
    const AABB& getAABB(TileSource& region, int x, int y, int z, AABB& buffer, int data, bool picking,
                        int index) const override;
    bool isCropTile() const override;
    void tick(TileSource& region, int x, int y, int z, Random& random) const override;
    // The produce when ripe, else nothing.
    int getResource(Random& random, int data, int bonus) const override;
    // The base drop, then 3 + (next % (bonus + 1)) rolls, each giving a seed
    // when next % 15 is at most the stage.
    void spawnResources(TileSource& region, int x, int y, int z, int data, float chance,
                        int bonus) const override;
    // Farmland only.
    bool canStandOn(TileID below) const override;

    // Null while the item table lacks the item.
    virtual const Item* getSeedItem() const;
    virtual int getProduceId() const;

    // The growth speed at (x, y, z) of a plant of `like`: 1 plus the
    // farmland under the 3 by 3 cells around it (1 dry, 3 wet, the eight
    // around the centre at a quarter), halved when a diagonal neighbour, or
    // both an east-west and a north-south neighbour, is the same plant.
    static float getGrowthSpeed(TileSource& region, int x, int y, int z, TileID like);

protected:
    // Stage 7 or more texture 3, 6 texture 2, below that stage / 2.
    static const TextureUVSet& _fourStageTexture(const TextureAtlasTextureItem& textures, int data);
    // The produce count of the crops whose produce is their seed: 1 + next %
    // (bonus + 1), 1 for bonus -1.
    static int _produceCount(Random& random, int bonus);
};
