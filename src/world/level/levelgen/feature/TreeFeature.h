#pragma once

#include "world/level/levelgen/feature/Feature.h"

#include <cstdint>

// The base of every tree and itself the small tree of one wood: a straight
// trunk of logs (17) under a four-layer crown of leaves (18). It owns the
// steps the other trees share: the open-space test, the trunk with its
// fallen-log and vine variants, the leaf placement and the vine curtain.
// (x, y, z) is the tile above the ground in every placement.
class TreeFeature : public Feature {
public:
    // `trunkType` and `leafType` are the data of the log and leaves tiles (0
    // oak, 1 spruce, 2 birch, 3 jungle); `jungleExtras` adds the vine
    // curtain and cocoa pods.
    TreeFeature(bool update, int32_t trunkType, int32_t leafType, bool jungleExtras);

    // Height 5..7, then placeTree.
    bool place(TileSource& region, int x, int y, int z, Random& random) const override;

    // The small tree of `height`: false (no draws) when the space test
    // fails. A tree that falls keeps its stump and gets no crown.
    bool placeTree(TileSource& region, int x, int y, int z, Random& random, int height) const;
    // Inside y 1..127 with room for height + 2 levels, on dirt or grass, and
    // the crown's space (radius 0 at the base, 2 for the top three levels, 1
    // between) holding only air, leaves, grass or dirt.
    bool isFree(TileSource& region, int x, int y, int z, int height) const;
    // The logs with their vines. One tree made for generation in 80 falls
    // (no such draw for growth): then a one-log stump stands and a fallen
    // log lies beside it. True when the trunk stands.
    bool placeTrunk(TileSource& region, int x, int y, int z, int height, Random& random) const;
    // A log of height - 2 lying 2 or 3 tiles away along a horizontal facing,
    // with occasional mushrooms on it; nothing unless its path is clear.
    void placeFallenLog(TileSource& region, int x, int y, int z, Random& random, int height) const;
    // Leaves of leafType where the present tile is not solid.
    void placeLeaf(TileSource& region, int x, int y, int z) const;
    // A vine and up to 4 more below it while the tile below is air.
    void addVine(TileSource& region, int x, int y, int z, int data) const;

    const int32_t trunkType;
    const int32_t leafType;
    const bool jungleExtras;

protected:
    // No tile object, the air or leaves material, or grass or dirt: what a
    // trunk's way may hold.
    static bool _isFreeForTrunk(TileID id);
    // One step in horizontal direction 0 +z, 1 -x, 2 -z, 3 +x.
    static void _step(int direction, int& x, int& z);
};
