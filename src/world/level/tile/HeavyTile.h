#pragma once

#include "Core/Math/Color.h"
#include "world/level/tile/Tile.h"

#include <cstdint>

class Random;

// The base of the tiles that fall when nothing holds them up (sand, gravel,
// the anvil, the snow layer). A heavy tile checks itself 2 to 7 ticks after
// it is placed or a neighbour changes (1 tick after the tile below changed):
// when the tile under the bottom of its column of heavy tiles is free, that
// bottom tile becomes a falling tile and the column follows one tile per
// check, bottom first. Falling happens on the hosting side only.
class HeavyTile : public Tile {
public:
    static constexpr int kFallDelay = 2;

    HeavyTile(int id, const std::string& textureName, const Material& material);

    // Checks for a fall 2 to 7 ticks later.
    void onPlace(TileSource& region, int x, int y, int z) const override;
    // Checks 1 tick later when the tile below changed, else 2 to 7.
    void neighborChanged(TileSource& region, int x, int y, int z, int nx, int ny, int nz) const override;
    void tick(TileSource& region, int x, int y, int z, Random& random) const override;
    // Dust under a tile with nothing below it.
    void animateTick(TileSource& region, int x, int y, int z, Random& random) const override;
    int getTickDelay() const override;

    // The colour of the dust the tile sheds.
    virtual Color getDustColor(int data) const = 0;
    // A falling copy hurts what it lands on.
    virtual bool hurtsWhenFalling() const { return false; }
    // After a falling copy was placed again at pos.
    virtual void afterLanding(TileSource& region, const TilePos& pos) const;
    // The tile could fall into pos: nothing there, fire, or an air, water or
    // lava material.
    virtual bool isFree(TileSource& region, const TilePos& pos) const;
    // The tile at pos becomes a falling tile carrying it and its data: the
    // position turns to air (flags 3), the heavy tiles beside the cells
    // above and below are woken, and the level takes the entity.
    virtual void startFalling(TileSource& region, const TilePos& pos, const Tile& tile, bool creative) const;

    // A fall check of `tile` at pos after `delay` ticks; a negative delay is
    // the tile's delay plus 0 to 5 (a draw of the level's random). Nothing
    // while the tick queue drains at once.
    static void queueFallCheck(TileSource& region, const TilePos& pos, const Tile& tile, int delay);
    // A fall check, 2 to 7 ticks later, when the tile at pos is heavy.
    static void wakeHeavyAt(TileSource& region, const TilePos& pos);
    // wakeHeavyAt at x - 1, x + 1, z - 1 and z + 1 of pos, in that order.
    static void wakeHorizontalNeighbours(TileSource& region, const TilePos& pos);
    // The lowest heavy tile of the column of heavy tiles through pos; y 1
    // when the column reaches down to y 0.
    static TilePos findColumnBottom(TileSource& region, const TilePos& pos);
    // The bottom of the column through (x, y, z) falls when the tile under
    // it is free and it is above y 0. Creative worlds make falling tiles
    // that drop nothing.
    void tryToFall(TileSource& region, int x, int y, int z) const;
};
