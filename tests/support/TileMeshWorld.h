#pragma once

#include "client/renderer/Tessellator.h"
#include "client/renderer/tile/TileTessellator.h"
#include "support/ChunkNeighborhood.h"
#include "support/TessellatorVertices.h"
#include "world/level/TileSource.h"
#include "world/level/tile/Tile.h"

#include <vector>

// Tiles meshed in a small world: 3 by 3 empty chunks around the origin in
// daylight, a tessellator and a tile tessellator over the world's region.
// Header-only, for the client's tests.
class TileMeshWorld {
public:
    TileMeshWorld() : tiles(tessellator, world.region.get()) {}

    TileSource& region() { return *world.region; }
    // Straight into the chunks; `lit()` settles heights and light again.
    void put(const TilePos& pos, const Tile* tile, int data = 0) {
        world.fill(pos, pos,
                   FullTile{static_cast<TileID>(tile != nullptr ? tile->id : 0), static_cast<uint8_t>(data)});
    }
    void fill(const TilePos& min, const TilePos& max, const Tile* tile, int data = 0) {
        world.fill(min, max,
                   FullTile{static_cast<TileID>(tile != nullptr ? tile->id : 0), static_cast<uint8_t>(data)});
    }
    void lit() {
        world.recalcHeightmaps();
        world.settleLight();
    }

    // The vertices of the tile at pos meshed alone into a fresh batch, with
    // the cache started over around the position's chunk; `drawn` takes the
    // routine's result.
    std::vector<TessellatorVertex> mesh(const TilePos& pos, bool* drawn = nullptr) {
        tiles.setRegion(region(), TilePos(pos.x & ~15, pos.y & ~15, pos.z & ~15));
        tessellator.resetBatch();
        tessellator.begin(zge::PrimitiveMode::QuadList);
        const FullTile there = region().getTileAndData(pos);
        const Tile* tile = Tile::tiles[there.id];
        bool result = false;
        if (tile != nullptr) {
            tiles.currentLayer = tile->renderLayer;
            result = tiles.tessellateInWorld(*tile, pos, there.data);
        }
        if (drawn != nullptr) {
            *drawn = result;
        }
        std::vector<TessellatorVertex> out = tessellatorVertices(tessellator);
        tessellator.resetBatch();
        return out;
    }

    ChunkNeighborhood world;
    Tessellator tessellator;
    TileTessellator tiles;
};
