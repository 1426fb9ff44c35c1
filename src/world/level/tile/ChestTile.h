#pragma once

#include "util/Random.h"
#include "world/level/tile/EntityTile.h"

// The chest (id 54); the data is the facing 2-5 of its front. Its contents,
// pairing and lid are the chest tile entity's.
class ChestTile : public EntityTile {
public:
    // Scatters the contents of every broken chest.
    mutable Random random;
    TextureUVSet topTexture;
    TextureUVSet sideTexture;
    TextureUVSet frontTexture;

    ChestTile();

    // Top and bottom, the front on the face the data names, sides.
    const TextureUVSet& getTexture(TileSource& region, int x, int y, int z, int8_t face) const override;
    // As an item: the front on face 3.
    const TextureUVSet& getTexture(int8_t face) const override;
    using Tile::getTexture;
    // Splits a pair; on the host, scatters the half's stacks.
    void onRemove(TileSource& region, int x, int y, int z) const override;
    // The partner of a half that does not lead.
    bool getSecondPart(TileSource& region, const TilePos& pos, TilePos& out) const override;
    // Host: opens the chest when nothing holds either lid down. True
    // whenever a chest is there.
    bool use(Player& player, int x, int y, int z) const override;
    // Faces the placer.
    int getPlacementDataValue(Entity& placer, int x, int y, int z, int8_t face, float clickX, float clickY,
                              float clickZ, int itemData) const override;
    // Stores the tile; its translucency is 0.5.
    Tile& init() override;
};
