#pragma once

#include "world/level/tile/BushTile.h"

// The small mushrooms (ids 39 brown and 40 red). They stand on solid tiles
// in light up to 12, or on mycelium or podzol in any light, creep 1 time in
// 25 per random tick to a cell nearby while fewer than five of their kind
// stand in the 9 by 3 by 9 box around them, and bone meal may grow them into
// a huge mushroom.
class Mushroom : public BushTile {
public:
    Mushroom(int id, const std::string& textureName);

    // Host: a huge mushroom with chance 0.4; true in every case.
    bool onFertilized(TileSource& region, int x, int y, int z) const override;
    // The bush rule and canSurvive.
    bool mayPlace(TileSource& region, int x, int y, int z, int8_t face) const override;
    using BushTile::mayPlace;
    // The spread.
    void tick(TileSource& region, int x, int y, int z, Random& random) const override;
    bool canSurvive(TileSource& region, int x, int y, int z) const override;
    // A tile marked solid.
    bool canStandOn(TileID below) const override;

    // The huge mushroom of the type in place of this one; when it does not
    // fit the small one comes back.
    void growHuge(TileSource& region, const TilePos& pos, Random& random) const;
};
