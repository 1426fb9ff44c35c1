#pragma once

#include "world/level/tile/EntityTile.h"

// The flower pot (id 140); data 1 once a plant is in it. The plant (its tile
// and data) is the flower pot tile entity's.
class FlowerPotTile : public EntityTile {
public:
    static constexpr TileID kId = 140;
    static constexpr int kFlowerPotItem = 390;

    FlowerPotTile();

    // Whether a stack of that tile and aux may go into a pot.
    static bool acceptsPlant(int tileId, int aux);

    bool mayPlace(TileSource& region, int x, int y, int z) const override;
    // Into air or a replaceable material, on a solid tile.
    bool mayPlace(TileSource& region, int x, int y, int z, int8_t face) const override;
    // The tile below has its solid flag.
    bool canSurvive(TileSource& region, int x, int y, int z) const override;
    // Without a top-solid tile below, the pot drops and goes. Not handed to
    // the tile entity.
    void neighborChanged(TileSource& region, int x, int y, int z, int nx, int ny, int nz) const override;
    // Host: plants the carried plant in an empty pot.
    bool use(Player& player, int x, int y, int z) const override;
    // An instant builder's break empties the pot first: no plant drops.
    FullTile playerWillDestroy(Player& player, int x, int y, int z, int data) const override;
    // The plant pops out.
    void onRemove(TileSource& region, int x, int y, int z) const override;
    int getResource(Random& random, int data, int bonus) const override;

    // Only stores the tile: its translucency stays the constructor's.
    Tile& init() override;
};
