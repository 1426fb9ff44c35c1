/*
 * Builds a square of chunks for a test and lets it write to them directly. The constructor fills
 * the registries first, then adds the chunks, and makes the public source once they all exist.
 * fill changes bare tile data, so a test that needs heights or light calls recalcHeightmaps and
 * settleLight afterwards.
 */
#include "support/ChunkNeighborhood.h"

#include "support/TileTestEnvironment.h"
#include "world/effect/MobEffect.h"
#include "world/level/biome/Biome.h"
#include "world/level/tile/entity/TileEntity.h"

void ChunkNeighborhood::registerAll() {
    TileTestEnvironment::registerTiles();
    MobEffect::initEffects();
    Biome::initBiomes();
    TileEntity::initTileEntities();
}

ChunkNeighborhood::ChunkNeighborhood(const Options& options)
    : level(options.clientLevel), dimension(level, options.dimensionId), chunks(level, dimension) {
    registerAll();
    dimension.noSky = options.noSky;
    for (int x = -options.radius; x <= options.radius; ++x) {
        for (int z = -options.radius; z <= options.radius; ++z) {
            chunks.addChunk(ChunkPos(x, z), options.state);
        }
    }
    region = makeSource(true, false);
}

ChunkNeighborhood::~ChunkNeighborhood() {
    // The source was built over the level, dimension and chunks, so it goes while they still
    // stand.
    region.reset();
}

void ChunkNeighborhood::fill(const TilePos& min, const TilePos& max, FullTile tile) {
    for (int x = min.x; x <= max.x; ++x) {
        for (int z = min.z; z <= max.z; ++z) {
            // The shift rounds down for negative tiles too: x = -1 gives chunk -1, and x & 15
            // gives column 15 in it. Columns outside the neighbourhood are skipped.
            LevelChunk* target = chunks.getExistingChunk(ChunkPos(x >> 4, z >> 4));
            if (target == nullptr) {
                continue;
            }
            for (int y = min.y; y <= max.y; ++y) {
                const int index = LevelChunk::tileIndex(x & 15, y, z & 15);
                target->tiles[index] = tile.id;
                target->data.set(index, tile.data);
            }
        }
    }
}

void ChunkNeighborhood::recalcHeightmaps() {
    for (auto& [pos, held] : chunks.chunks) {
        held->recalcHeightmap();
    }
}

std::unique_ptr<TileSource> ChunkNeighborhood::makeSource(bool publicSource, bool allowUnpopulatedChunks) {
    return std::make_unique<TileSource>(level, dimension, chunks, publicSource, allowUnpopulatedChunks);
}

void ChunkNeighborhood::settleLight() {
    while (!level.processLightUpdates(60)) {
    }
    level.immediateLightBudget = Level::kImmediateLightBudget;
}
