#pragma once

#include "support/ChunkNeighborhood.h"
#include "world/level/TileID.h"
#include "world/level/TileSource.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

// Terrain for the decoration features as a chunk post-process sees it: the
// chunks -radius..radius are generated but not decorated, and `region` is a
// builder's tile source over them (unpopulated chunks allowed, no notices).
// It records what a placement changed against a snapshot.
class FeatureWorld {
public:
    struct Change {
        TilePos pos;
        FullTile tile;
    };

    explicit FeatureWorld(int radius = 2);

    // Writes straight into the chunks over the inclusive box.
    void fill(const TilePos& min, const TilePos& max, FullTile tile);
    // Flat ground over every chunk: stone up to top - 4, dirt up to top - 1,
    // `surface` at top, air above; heights recomputed.
    void ground(int top = 63, TileID surface = 2);
    void recalcHeightmaps() { world.recalcHeightmaps(); }
    FullTile at(int x, int y, int z) { return region->getTileAndData(TilePos(x, y, z)); }
    TileID id(int x, int y, int z) { return region->getTile(x, y, z); }

    // Remembers every tile; `changes` lists what differs from it since.
    void snapshot();
    // Ordered by x, then z, then y.
    std::vector<Change> changes() const;
    // How many changed positions now hold `id` (with `data` when it is not
    // negative).
    int changed(TileID id, int data = -1) const;
    // A digest of the changes (positions, ids and data), to pin a placement.
    static uint64_t digest(const std::vector<Change>& changes);
    // "17:0 x6, 18:0 x58": the changed tiles counted by id and data.
    static std::string summary(const std::vector<Change>& changes);

    ChunkNeighborhood world;
    std::unique_ptr<TileSource> region;

private:
    struct Copy {
        std::vector<TileID> tiles;
        std::vector<uint8_t> data;
    };
    std::map<std::pair<int, int>, Copy> before;
};
