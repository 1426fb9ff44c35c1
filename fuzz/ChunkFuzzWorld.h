#pragma once

#include "support/TestAppPlatform.h"
#include "support/TestLevel.h"

#include "Core/Resources/TextureAtlas.h"
#include "world/effect/MobEffect.h"
#include "world/level/Level.h"
#include "world/level/biome/Biome.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/material/Material.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/entity/TileEntity.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <unordered_map>

// The level, dimension and registries (tiles, biomes, tile-entity types) that
// the chunk record loaders read through, made once per fuzzing process, and a
// fresh chunk for each input, as storage and the network load into.
class ChunkFuzzWorld {
public:
    static ChunkFuzzWorld& get() {
        static ChunkFuzzWorld* const world = new ChunkFuzzWorld();
        return *world;
    }

    std::unique_ptr<LevelChunk> newChunk(ChunkPos pos) {
        return std::make_unique<LevelChunk>(level, dimension, pos);
    }

    TestLevel level;
    TestDimension dimension{level, 0};

private:
    ChunkFuzzWorld() {
        const TestAppPlatform platform;
        auto atlas = std::make_shared<TextureAtlas>("images/terrain.meta", 0);
        if (!atlas->loadMetaFile(platform)) {
            std::abort();
        }
        Material::initMaterials();
        Tile::setTextureAtlas(atlas);
        Tile::initTiles();
        MobEffect::initEffects();
        Biome::initBiomes();
        TileEntity::initTileEntities();
    }
};

// The byte at i of the input, 0 past its end: how a record that ran out
// reads.
struct InputBytes {
    const uint8_t* data;
    size_t size;

    uint8_t operator[](size_t i) const { return i < size ? data[i] : 0; }
};

// Sizes of the blocks of a terrain record, in their order.
constexpr size_t kTerrainTileBytes = kChunkTileCount;
constexpr size_t kTerrainNibbleBytes = kChunkTileCount / 2;
constexpr size_t kTerrainHeightsAt = kTerrainTileBytes + 3 * kTerrainNibbleBytes;
constexpr size_t kTerrainColumnsAt = kTerrainHeightsAt + kChunkColumnCount;
constexpr size_t kTerrainBytes = kTerrainColumnsAt + 4 * kChunkColumnCount;

// What both terrain loaders leave in the heights, the column records and the
// biome states: heights kept inside the chunk, every column naming a biome
// (unknown ids become plains), and a snow level for exactly the chunk's
// biomes that can hold snow.
inline bool heightsAndColumnsAsLoaded(const LevelChunk& chunk, const InputBytes& in) {
    std::unordered_map<uint8_t, uint8_t> snowBiomes;
    for (int i = 0; i < kChunkColumnCount; ++i) {
        if (chunk.heightMap[i] != std::min<uint8_t>(in[kTerrainHeightsAt + i], kChunkHeight - 1)) {
            return false;
        }
        const ChunkColumn& column = chunk.columns[i];
        const size_t at = kTerrainColumnsAt + 4 * static_cast<size_t>(i);
        const Biome* stored = Biome::getBiome(in[at]);
        const uint8_t biome = stored != nullptr ? in[at] : static_cast<uint8_t>(Biome::plains->id);
        if (column.biome != biome || column.red != in[at + 1] || column.green != in[at + 2] ||
            column.blue != in[at + 3]) {
            return false;
        }
        if (Biome::getBiome(biome)->canHoldSnow()) {
            snowBiomes[biome] = 0;
        }
    }
    return chunk.biomeStates == snowBiomes;
}
