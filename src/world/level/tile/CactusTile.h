#pragma once

#include "world/level/tile/Tile.h"

// The cactus (id 81); the data is a growth counter 0-10. It stands on sand
// or another cactus, grows a tile every eleven random ticks into a column of
// at most three, hurts what touches it and breaks when a solid tile stands
// beside it.
class CactusTile : public Tile {
public:
    static constexpr TileID kId = 81;

    TextureUVSet topTexture;
    TextureUVSet sideTexture;
    TextureUVSet bottomTexture;

    CactusTile();

    const TextureUVSet& getTexture(int8_t face) const override;
    // A sixteenth in from the sides and the top, for collision and picking.
    const AABB& getAABB(TileSource& region, int x, int y, int z, AABB& buffer, int data, bool picking,
                        int index) const override;
    bool mayPlace(TileSource& region, int x, int y, int z) const override;
    void tick(TileSource& region, int x, int y, int z, Random& random) const override;
    void neighborChanged(TileSource& region, int x, int y, int z, int nx, int ny, int nz) const override;
    void onGraphicsModeChanged(bool fancy, bool second) override;
    // One point of contact damage.
    void entityInside(TileSource& region, int x, int y, int z, Entity& entity) const override;
    // No solid material on any side, and sand or a cactus below.
    bool canSurvive(TileSource& region, int x, int y, int z) const override;
};
