#pragma once

#include "Core/Math/TilePos.h"
#include "world/level/TileID.h"

#include <cstdint>

class Material;
class Random;
class TileSource;

// A piece of decoration built around one position in terrain that exists:
// a tree, an ore vein, a patch of plants. It reads and writes the world only
// through the tile source it is handed and takes every decision from the
// Random it is handed, so a seed's world rests on the exact order of each
// feature's draws.
//
// A feature keeps nothing between placements; the same object is placed any
// number of times.
//
// Threads: several terrain threads place one feature object at once, each
// with its own tile source and Random; placement only reads the object.
class Feature {
public:
    // `update`: made for growth in a live world (saplings, mushrooms); false
    // for everything made for world generation.
    explicit Feature(bool update);
    virtual ~Feature() = default;
    Feature(const Feature&) = delete;
    Feature& operator=(const Feature&) = delete;

    // The placement at (x, y, z), whose meaning each feature fixes (the tile
    // above the ground for trees and plants, the centre of a vein). True
    // when the feature counts itself as placed.
    virtual bool place(TileSource& region, const TilePos& pos, Random& random) const;
    virtual bool place(TileSource& region, int x, int y, int z, Random& random) const = 0;

    const bool update;
    // The flags of the writes made "with the feature's flags": 11 (neighbour
    // updates, notice, handed on) when `update`, else 4 (a plain write).
    const int32_t updateFlags;

protected:
    // The material of an id; an id without a tile counts as air.
    static const Material& _materialOf(TileID id);
    // No tile object, or the air or leaves material.
    static bool _isAirOrLeaves(TileID id);
    // A scatter offset nextInt(spread) - nextInt(spread), the left one drawn
    // first. `spread` must be at least 1.
    static int _scatter(Random& random, int spread);
    // The radius of a ground disc: 2 + nextInt(radius - 2), no draw when that
    // bound is 0 or less (2).
    static int _discRadius(Random& random, int radius);
    // Writes with the feature's flags.
    void _setTile(TileSource& region, int x, int y, int z, FullTile tile) const;
};
