#pragma once

#include "world/level/levelgen/feature/TreeFeature.h"

// The jungle's low bush: one log set into the ground under a small mound of
// leaves, both with the leafType data.
class GroundBushFeature : public TreeFeature {
public:
    GroundBushFeature(bool update, int32_t trunkType, int32_t leafType);

    // Sinks through air and leaves to the ground; on anything but dirt or
    // grass it places nothing. Always true.
    bool place(TileSource& region, int x, int y, int z, Random& random) const override;
};
