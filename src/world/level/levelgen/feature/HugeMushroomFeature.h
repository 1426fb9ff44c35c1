#pragma once

#include "world/level/levelgen/feature/Feature.h"

#include <cstdint>

// A huge mushroom: a stem of mushroom blocks (data 10) under a flat brown cap
// or a dome of red cap rings; the cap data 1..9 name the positions of a 3 by
// 3 grid seen from above (1 at -x -z, 9 at +x +z).
class HugeMushroomFeature : public Feature {
public:
    // `type`: 0 brown, 1 red, negative for a type drawn at each placement.
    HugeMushroomFeature(bool update, int32_t type);

    // (x, y, z) is the tile above the ground (dirt, grass or mycelium, or
    // still water over them). Always three draws. False when the mushroom
    // does not fit below y 128 or the ground does not suit it.
    bool place(TileSource& region, int x, int y, int z, Random& random) const override;

    const int32_t type;
};
