#pragma once

#include "world/level/tile/Tile.h"

// Reeds (id 83); the data is the growth age of the top reed. They stand on
// grass, dirt or sand beside water (or on another reed), grow one tile per
// 16 random ticks into a column of at most three, and break, dropping their
// item, when their footing goes.
class ReedTile : public Tile {
public:
    static constexpr TileID kId = 83;

    explicit ReedTile(const std::string& textureName);

    // No box, except the whole cell for picking.
    const AABB& getAABB(TileSource& region, int x, int y, int z, AABB& buffer, int data, bool picking,
                        int index) const override;
    // Another reed below, or grass, dirt or sand with water beside it.
    bool mayPlace(TileSource& region, int x, int y, int z) const override;
    void tick(TileSource& region, int x, int y, int z, Random& random) const override;
    void neighborChanged(TileSource& region, int x, int y, int z, int nx, int ny, int nz) const override;
    bool canSurvive(TileSource& region, int x, int y, int z) const override;
    int getResource(Random& random, int data, int bonus) const override;
    // Fills the column up to three reeds; false when it already has three.
    bool onFertilized(TileSource& region, int x, int y, int z) const override;
    void onGraphicsModeChanged(bool fancy, bool second) override;
    // The grass colour of the position.
    int getColor(TileSource& region, int x, int y, int z) const override;
};
