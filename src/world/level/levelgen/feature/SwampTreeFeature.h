#pragma once

#include "world/level/levelgen/feature/TreeFeature.h"

// The swamp oak: it may stand on the floor of shallow water, has a wide
// crown and vine curtains.
class SwampTreeFeature : public TreeFeature {
public:
    explicit SwampTreeFeature(bool update);

    // Sinks through water and logs to the ground first.
    bool place(TileSource& region, int x, int y, int z, Random& random) const override;

private:
    // A vine and up to 4 more below it while the tile below has the air
    // material.
    void _addSwampVine(TileSource& region, int x, int y, int z, int data) const;
};
