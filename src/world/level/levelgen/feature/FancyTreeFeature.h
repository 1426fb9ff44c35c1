#pragma once

#include "Core/Math/TilePos.h"
#include "world/level/levelgen/feature/TreeFeature.h"

#include <cstdint>

// The large branched oak: a trunk with leaf clusters (nodes) scattered about
// its upper part, each joined to the trunk by a sloping branch drawn as a
// straight voxel line. Logs and leaves of data 0.
class FancyTreeFeature : public TreeFeature {
public:
    explicit FancyTreeFeature(bool update);

    // False when the ground is not dirt, grass or farmland, or the trunk's
    // column is blocked below its sixth tile (blocked higher, the tree is
    // shortened to the blocked index).
    bool place(TileSource& region, int x, int y, int z, Random& random) const override;

    // -1 when every position of the line is free (no tile object, air,
    // leaves, grass or dirt), else the index of the first that is not. A line
    // of length 0 is free.
    int checkLine(TileSource& region, const TilePos& from, const TilePos& to) const;
    // Writes `tile` at every position of the line with the log axis of its
    // offset from `from` as data; a line of length 0 writes nothing.
    void placeLine(TileSource& region, const TilePos& from, const TilePos& to, TileID tile) const;
    // foliageHeight cross-sections of leaves upwards from the node, radius 2
    // at the first and last, 3 between.
    void placeCluster(TileSource& region, const TilePos& node) const;
    // A disc of `tile` over air and leaves.
    void placeCrossSection(TileSource& region, const TilePos& centre, float radius, TileID tile) const;

    const int32_t heightRange = 12;
    const float trunkRatio = 0.618f;
    const float branchSlope = 0.381f;
    const float widthScale = 1.0f;
    const float foliageDensity = 1.0f;
    const int32_t trunkWidth = 1;
    const int32_t foliageHeight = 4;

private:
    // The line's i-th position: each offset component truncated towards
    // zero after adding 0.5.
    struct Line {
        TilePos from;
        int dx, dy, dz;
        int steps;
        float f;
        TilePos at(int i) const;
    };
    static Line _line(const TilePos& from, const TilePos& to);
};
