#pragma once

class Random;
class TileSource;

// The double-plant scatter: a plain object, not a Feature; the plant type is
// an argument of each placement.
class DoublePlantFeature {
public:
    // 64 attempts at (x, y, z) +- (8, 4, 8), drawn z, y, x: a free spot below
    // y 126 where a double plant may be placed gets one of `type`, both
    // halves with flags 2. True when at least one was placed.
    bool place(TileSource& region, int x, int y, int z, Random& random, int type) const;
};
