/*
 * Meshes one 16 by 16 by 16 chunk in two passes. The first walks the cells, sorts their positions
 * into per-layer queues, marks solid cells and gathers light flags. The second tessellates the
 * queues in order, so each queue's quads lie together and index ranges follow from adding up
 * counts. prepare must have moved the view over the chunk before build reads tiles, and release
 * empties the view afterwards. The queues and the flood-fill scratch belong to the running thread
 * and are reset by each build that uses them.
 */
#include "client/renderer/ChunkBuilder.h"

#include "Core/Threading/ThreadLocal.h"
#include "client/renderer/Tessellator.h"
#include "client/renderer/tile/TileTessellator.h"
#include "world/level/LightLayer.h"
#include "world/level/TileSource.h"
#include "world/level/chunk/ChunkViewSource.h"
#include "world/level/tile/LeafTile.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/TopSnowTile.h"

#include <algorithm>

// One allocation serves all the queues: queue 3, for instance, starts at entry 3 * 4096 = 12288.
TileQueue::TileQueue()
    : block(std::make_unique<TilePos[]>(static_cast<size_t>(kCapacity) * kTileQueueCount)) {
    for (int32_t i = 0; i < kTileQueueCount; ++i) {
        queues[i].positions = block.get() + static_cast<size_t>(i) * kCapacity;
    }
}

void TileQueue::clear() {
    for (Queue& queue : queues) {
        queue.count = 0;
        queue.indexCount = 0;
    }
}

void VisibilityExtimator::start(const TilePos& chunkOrigin) {
    origin = chunkOrigin;
    cells.fill(Open);
    openCount = 4096;
}

void VisibilityExtimator::setSolid(int x, int y, int z) {
    uint8_t& cell = cells[index(x, y, z)];
    if (cell == Open) {
        cell = Solid;
        --openCount;
    }
}

// Breadth-first fill over open cells. A step out of the chunk sets the bit of the face crossed, in
// the order of kStep: -y, +y, -z, +z, -x, +x. Visited cells are no longer Open, so a later fill
// cannot enter the same pocket.
uint8_t VisibilityExtimator::_fill(int start) {
    // A cell is marked when queued rather than when taken: the same cells
    // and faces are reached, and no cell is queued twice.
    static constexpr int kStep[6][3] = {{0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}};
    uint8_t faces = 0;
    size_t head = 0;
    size_t tail = 0;
    queue[tail++] = static_cast<uint16_t>(start);
    cells[start] = Visited;
    --openCount;
    while (head < tail) {
        const int cell = queue[head++];
        // Undoes index(): cell 565 is 2 * 256 + 3 * 16 + 5, which gives x = 2, z = 3, y = 5.
        const int x = cell >> 8;
        const int z = (cell >> 4) & 15;
        const int y = cell & 15;
        for (int face = 0; face < 6; ++face) {
            const int nx = x + kStep[face][0];
            const int ny = y + kStep[face][1];
            const int nz = z + kStep[face][2];
            if (nx < 0 || nx > 15 || ny < 0 || ny > 15 || nz < 0 || nz > 15) {
                faces = static_cast<uint8_t>(faces | 1u << face);
                continue;
            }
            const int next = index(nx, ny, nz);
            if (cells[next] == Open) {
                cells[next] = Visited;
                --openCount;
                queue[tail++] = static_cast<uint16_t>(next);
            }
        }
    }
    return faces;
}

// Uses up the cells: fills leave them Visited, so start must run before the next chunk. Each
// pocket links just the faces it reaches itself; one that touches faces 0 and 3 sets bit 3 in
// result[0] and bit 0 in result[3].
Connectivity VisibilityExtimator::computeConnectivity() {
    Connectivity result{};
    // With at most 256 solid cells (4096 - 3840) the fills are skipped and each face is reported
    // as joined to all.
    if (openCount >= 3840) {
        result.fill(0xFF);
        return result;
    }
    for (int i = 0; i < 4096; ++i) {
        if (cells[i] != Open) {
            continue;
        }
        const uint8_t faces = _fill(i);
        for (int a = 0; a < 6; ++a) {
            if ((faces & 1u << a) == 0) {
                continue;
            }
            for (int b = 0; b < 6; ++b) {
                if (b != a && (faces & 1u << b) != 0) {
                    result[a] = static_cast<uint8_t>(result[a] | 1u << b);
                }
            }
        }
    }
    return result;
}

TileQueue& ChunkBuilder::threadTileQueue() {
    static ThreadLocal<TileQueue> holder;
    return holder.get();
}

VisibilityExtimator& ChunkBuilder::threadExtimator() {
    static ThreadLocal<VisibilityExtimator> holder;
    return holder.get();
}

// Built in order of dependence: the view, the region over it, then the tile tessellator over both
// tessellator and region. A parent without a level or dimension leaves region null, and build then
// returns at once.
ChunkBuilder::ChunkBuilder(ChunkSource& parent, Tessellator* shared, uint32_t generation)
    : generation(generation), viewSource(std::make_unique<ChunkViewSource>(parent, LoadMode::None)) {
    if (parent.level != nullptr && parent.dimension != nullptr) {
        region = std::make_unique<TileSource>(*parent.level, *parent.dimension, *viewSource, false, false);
    }
    if (shared == nullptr) {
        ownTessellator = std::make_unique<Tessellator>();
        tessellator = ownTessellator.get();
    } else {
        tessellator = shared;
    }
    tileTessellator = std::make_unique<TileTessellator>(*tessellator, region.get());
}

// Members are destroyed in reverse order of declaration, which would free ownTessellator before
// the tile tessellator built over it; the resets put the dependants first.
ChunkBuilder::~ChunkBuilder() {
    tileTessellator.reset();
    region.reset();
    viewSource.reset();
}

void ChunkBuilder::releaseTessellatorStorage() {
    if (ownTessellator != nullptr) {
        ownTessellator->releaseStorage();
    }
}

// The view reaches from one cell below the chunk up to origin + 17, so the light probe at y + 17
// stays inside it. The region is kept between builds, so chunks it cached at the last position
// must be dropped.
void ChunkBuilder::prepare(const TilePos& origin) {
    viewSource->move(TilePos(origin.x - 1, origin.y - 1, origin.z - 1),
                     TilePos(origin.x + 17, origin.y + 17, origin.z + 17));
    if (region != nullptr) {
        region->clearChunkCache();
    }
}

void ChunkBuilder::release() {
    if (region != nullptr) {
        region->clearChunkCache();
    }
    viewSource->grid.clear();
}

// s[k] is the first index of queue k, which holds because _tessellate writes the queues in
// ascending order without gaps. Counts 6, 0, 12, 6 and then zeros give s = 0, 6, 6, 18, 24: {s[3],
// c[3] + c[4]} is {18, 6}, and {s[1], c[1] + c[2] + c[3]} is {6, 18}, one range over three
// neighbouring queues.
LayerRanges ChunkBuilder::computeLayerRanges(const std::array<int32_t, kTileQueueCount>& c) {
    std::array<int32_t, kTileQueueCount + 1> s{};
    for (int32_t k = 0; k < kTileQueueCount; ++k) {
        s[k + 1] = s[k] + c[k];
    }
    return {{
        {s[2], c[2]},
        {s[5], c[5]},
        {0, c[0]},
        {s[3], c[3] + c[4]},
        {s[7], c[7]},
        {s[6], c[6]},
        {s[1], c[1]},
        {s[1], c[1] + c[2] + c[3]},
        {s[5], c[5]},
        {s[6], c[6]},
    }};
}

// Each column starts at the heightmap and goes down past tiles with translucency above 0, stopping
// at height 0 at the latest. The upper bound is inclusive, so a surface at origin.y + 16, one
// above the chunk's last cell, counts too.
bool ChunkBuilder::_containsSurface(const TilePos& origin) {
    for (int x = 0; x < 16; ++x) {
        for (int z = 0; z < 16; ++z) {
            const int wx = origin.x + x;
            const int wz = origin.z + z;
            int h = region->getHeightmap(wx, wz);
            while (h > 0 && Tile::translucency[region->getTile(wx, h, wz)] > 0.0f) {
                --h;
            }
            if (origin.y <= h && h <= origin.y + 16) {
                return true;
            }
        }
    }
    return false;
}

// Here skyLit is only raised and dark only lowered, so callers stop probing once both have
// changed. Sky 1 with block 1 leaves the chunk dark; sky 1 with block 2 does not.
void ChunkBuilder::_probeLight(const TilePos& pos) {
    const Brightness sky = region->getBrightness(LightLayer::Sky, pos);
    if (sky > 0) {
        skyLit = true;
    }
    if (dark && sky + region->getBrightness(LightLayer::Block, pos) > 2) {
        dark = false;
    }
}

bool ChunkBuilder::_scanCells(RenderChunk& chunk, VisibilityExtimator* extimator, bool fancy) {
    const TilePos origin = chunk.origin;
    for (int x = 0; x < 16; ++x) {
        for (int z = 0; z < 16; ++z) {
            if (chunk.isCancelled()) {
                return false;
            }
            const TilePos top(origin.x + x, origin.y + 17, origin.z + z);
            if (!skyLit || dark) {
                _probeLight(top);
            }
            for (int y = 0; y < 16; ++y) {
                const TilePos pos(origin.x + x, origin.y + y, origin.z + z);
                const FullTile there = region->getTileAndData(pos);
                const Tile* tile = Tile::tiles[there.id];
                if (tile != nullptr) {
                    if (extimator != nullptr && Tile::solid[there.id] != 0) {
                        extimator->setSolid(x, y, z);
                    }
                    int layer = tile->getRenderLayer();
                    // Leaves with both low data bits set, or found deep by isDeepLeafTile, ignore
                    // their own render layer and take one that depends on fancy.
                    if ((tile == Tile::leaves || tile == Tile::leaves2) &&
                        ((there.data & 3) == 3 || LeafTile::isDeepLeafTile(*region, pos))) {
                        layer = fancy ? 5 : 2;
                    }
                    // Snow is queued a second time under the layer of the tile it covers, so this
                    // position is visited in that layer's pass too.
                    if (tile == Tile::topSnow) {
                        const FullTile covered = TopSnowTile::getRecoverableTile(*region, pos, there.data);
                        const Tile* coveredTile = Tile::tiles[covered.id];
                        if (covered.id != 0 && coveredTile != nullptr) {
                            tileQueue->queues[std::clamp(coveredTile->renderLayer, 0, kTileQueueCount - 1)]
                                .push(pos);
                        }
                    }
                    tileQueue->queues[std::clamp(layer, 0, kTileQueueCount - 1)].push(pos);
                }
                if (!skyLit || dark) {
                    _probeLight(pos);
                }
            }
            if (dark) {
                if (region->getBrightness(LightLayer::Sky, top) +
                        region->getBrightness(LightLayer::Block, top) >
                    2) {
                    dark = false;
                }
            }
        }
    }
    return true;
}

bool ChunkBuilder::_tessellate(RenderChunk& chunk) {
    const TilePos origin = chunk.origin;
    bool begun = false;
    for (int32_t q = 0; q < kTileQueueCount; ++q) {
        if (chunk.isCancelled()) {
            return false;
        }
        TileQueue::Queue& queue = tileQueue->queues[q];
        if (queue.count == 0) {
            continue;
        }
        // begin waits for the first queue with entries, so a chunk without any leaves the
        // tessellator's batch alone.
        if (!begun) {
            tessellator->begin(zge::PrimitiveMode::QuadList, 12000);
            tessellator->offset = glm::vec3(static_cast<float>(-origin.x), static_cast<float>(-origin.y),
                                            static_cast<float>(-origin.z));
            begun = true;
        }
        const uint32_t before = tessellator->getVertexCount();
        tileTessellator->currentLayer = q;
        tileTessellator->setRegion(*region, origin);
        for (int32_t i = 0; i < queue.count; ++i) {
            const TilePos& pos = queue.positions[i];
            const FullTile there = region->getTileAndData(pos);
            if (const Tile* tile = Tile::tiles[there.id]) {
                tileTessellator->tessellateInWorld(*tile, pos, there.data);
            }
        }
        // The vertex count runs on across queues, hence the difference. Four vertices make a quad
        // of six indices, so 24 new vertices become 36 indices.
        queue.indexCount = static_cast<int32_t>((tessellator->getVertexCount() - before) / 4 * 6);
    }
    return true;
}

void ChunkBuilder::build(RenderChunk& chunk, bool fancy) {
    if (chunk.isCancelled() || region == nullptr) {
        return;
    }
    VisibilityExtimator* extimator = nullptr;
    if (needsVisibility) {
        extimator = &threadExtimator();
        extimator->start(chunk.origin);
    }
    tileTessellator->setRegion(*region, chunk.origin);
    skyLit = _containsSurface(chunk.origin);
    dark = true;
    tileQueue = &threadTileQueue();
    tileQueue->clear();
    // A cancelled build leaves layerRanges and connectivity as they were before it, so they
    // describe this chunk only after a build that ran to its end.
    if (!_scanCells(chunk, extimator, fancy)) {
        return;
    }
    skyLight = skyLit ? 15.0f : 0.0f;
    if (!_tessellate(chunk)) {
        return;
    }
    std::array<int32_t, kTileQueueCount> counts{};
    for (int32_t q = 0; q < kTileQueueCount; ++q) {
        counts[q] = tileQueue->queues[q].indexCount;
    }
    layerRanges = computeLayerRanges(counts);
    if (extimator != nullptr) {
        connectivity = extimator->computeConnectivity();
    }
}
