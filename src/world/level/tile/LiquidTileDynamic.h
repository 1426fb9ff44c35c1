#pragma once

#include "world/level/tile/LiquidTile.h"

#include <array>
#include <cstdint>

// Flowing water and lava (ids 8 and 10). Each tick recomputes the depth from
// the neighbours, makes new water sources, settles into the still partner
// (id + 1), pours down and spreads sideways towards the nearest way down
// within four tiles.
//
// The tick keeps its working values (the source count, the spread
// distances) on its own stack, so a tick that sets off another one through
// the neighbour updates cannot disturb it.
class LiquidTileDynamic : public LiquidTile {
public:
    // The horizontal directions of the spread, in the order they are tried.
    enum Direction : int {
        kWest = 0,  // -x
        kEast = 1,  // +x
        kNorth = 2, // -z
        kSouth = 3, // +z
    };
    // Directions searched no further than this many tiles for a way down.
    static constexpr int kSlopeSearchDepth = 4;
    // The distance of a direction without a way down.
    static constexpr int kNoWayDown = 1000;

    LiquidTileDynamic(int id, const Material& material, const std::string& stillTextureName,
                      const std::string& flowingTextureName);

    void tick(TileSource& region, int x, int y, int z, Random& random) const override;
    // Lava's hardening, then the first flow tick.
    void onPlace(TileSource& region, int x, int y, int z) const override;

    // Becomes the still partner with the same data, telling nobody.
    void setStatic(TileSource& region, const TilePos& pos) const;
    // This liquid at pos with `data` (flags 3) and its next tick.
    void setLiquid(TileSource& region, const TilePos& pos, int data) const;
    // A loaded position inside the world that holds neither this liquid nor
    // lava, nor anything that stops water.
    bool canSpreadTo(TileSource& region, const TilePos& pos) const;
    // Doors, signs, ladders, reeds and solid tiles stop liquids; air, thin
    // tiles on the ground (snow layers, rails) and plants do not.
    bool isWaterBlocking(TileSource& region, const TilePos& pos) const;
    // Flows into pos when it may: a lava flow hisses, a water flow drops the
    // tile it washes away (the snow layer and the snow block excepted); no
    // effect or drop while the tick queue drains at once.
    void trySpreadTo(TileSource& region, const TilePos& pos, int data) const;
    // The directions (kWest..kSouth) the liquid at (x, y, z) spreads in:
    // those with the nearest way down, or all four when there is none.
    std::array<bool, 4> getSpread(TileSource& region, int x, int y, int z) const;
    // The steps from (x, y, z), entered through direction `from` as step
    // `pass`, to the nearest tile that can pour down: depth first, the first
    // way down found in the direction order winning, never back the way it
    // came, at most kSlopeSearchDepth steps; kNoWayDown when there is none.
    int getSlopeDistance(TileSource& region, int x, int y, int z, int pass, int from) const;

private:
    static bool _blocksWater(TileID id);
    // This liquid as a source.
    bool _isSource(FullTile tile) const;
};
