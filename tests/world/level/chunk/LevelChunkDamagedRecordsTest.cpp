// The chunk record loaders over a thousand damaged records (bytes flipped,
// records cut short) of a chunk that was saved whole: nothing crashes, and
// what loads keeps the chunk's own rules: heights inside the chunk, every
// column naming a biome, tile entities only at tiles of this chunk that carry
// one, extra data only for tiles of the chunk.

#include "world/level/chunk/LevelChunk.h"

#include "support/ChunkNeighborhood.h"
#include "support/ChunkRules.h"

#include "nbt/CompoundTag.h"
#include "util/StringByteInput.h"
#include "util/StringByteOutput.h"
#include "world/level/biome/Biome.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/entity/TileEntity.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

namespace {

const ChunkPos kChunk(-2, 5); // x -32 to -17, z 80 to 95

std::string tileEntity(const std::string& id, const TilePos& pos) {
    CompoundTag tag;
    tag.putString("id", id);
    tag.putInt("x", pos.x);
    tag.putInt("y", pos.y);
    tag.putInt("z", pos.z);
    std::string bytes;
    StringByteOutput out(bytes);
    Tag::writeRootCompound(&tag, out);
    return bytes;
}

// The four records of a chunk with stone below y 64, chests on top, a few
// snow layers' extra data and two biome states, as storage writes them.
struct Records {
    std::string terrain;
    std::string tileEntities;
    std::string extraData;
    std::string biomeStates;
};

Records makeRecords() {
    Records records;
    std::string& t = records.terrain;
    for (int i = 0; i < kChunkTileCount; ++i) {
        const int y = i & 127;
        t.push_back(static_cast<char>(y < 64 ? Tile::stone->id : y == 64 ? Tile::chest->id : 0));
    }
    t.append(kChunkTileCount / 2, '\x00');              // data
    t.append(kChunkTileCount / 2, '\xFF');              // sky light
    t.append(kChunkTileCount / 2, '\x00');              // block light
    t.append(kChunkColumnCount, static_cast<char>(65)); // heights
    for (int i = 0; i < kChunkColumnCount; ++i) {
        t += std::string{static_cast<char>(Biome::plains->id), '\x40', '\x70', '\x20'};
    }
    for (int x = 0; x < 16; x += 5) {
        records.tileEntities += tileEntity("Chest", TilePos(kChunk.x * 16 + x, 64, kChunk.z * 16 + 15 - x));
    }
    StringByteOutput extra(records.extraData);
    extra.writeInt(3);
    for (const int32_t index : {LevelChunk::tileIndex(1, 65, 2), LevelChunk::tileIndex(15, 65, 15), 0}) {
        extra.writeInt(index);
        extra.writeShort(78);
    }
    records.biomeStates = std::string("\x02\x01\x00\x0c\x03", 5);
    return records;
}

} // namespace

TEST(LevelChunkDamagedRecordsTest, DamagedRecordsLoadWithinTheChunksRules) {
    ChunkNeighborhood world({.radius = 0});
    const Records whole = makeRecords();
    {
        // The undamaged records load whole.
        const auto loaded = std::make_unique<LevelChunk>(world.level, world.dimension, kChunk);
        LevelChunk& chunk = *loaded;
        StringByteInput terrain(whole.terrain), tileEntities(whole.tileEntities), extra(whole.extraData),
            biomes(whole.biomeStates);
        chunk.loadTerrain(terrain);
        chunk.loadTileEntities(tileEntities);
        chunk.loadExtraData(extra);
        chunk.loadBiomeStates(biomes);
        EXPECT_EQ(chunk.tileEntities.size(), 4u);
        EXPECT_EQ(chunk.extraData.size(), 3u);
        EXPECT_EQ(chunk.biomeStates.size(), 2u);
        expectChunkRules(chunk);
    }

    std::mt19937 random(2468);
    std::string Records::*const kinds[] = {&Records::terrain, &Records::tileEntities, &Records::extraData,
                                           &Records::biomeStates};
    for (int i = 0; i < 1000 && !HasFailure(); ++i) {
        SCOPED_TRACE(testing::Message() << "damage " << i);
        Records damaged = whole;
        std::string& record = damaged.*kinds[i % 4];
        if (random() % 3 == 0) {
            record.resize(random() % record.size());
        } else {
            for (uint32_t flips = 1 + random() % 8; flips > 0; --flips) {
                record[random() % record.size()] ^= static_cast<char>(1 << random() % 8);
            }
        }
        // Terrain first, as storage loads it, so that the tile entities
        // meet the tiles they belong to; a legacy chunk's terrain is the
        // same size.
        const auto loaded = std::make_unique<LevelChunk>(world.level, world.dimension, kChunk);
        LevelChunk& chunk = *loaded;
        StringByteInput terrain(damaged.terrain), tileEntities(damaged.tileEntities),
            extra(damaged.extraData), biomes(damaged.biomeStates);
        if (i % 8 == 0) {
            chunk.loadLegacyTerrain(terrain);
        } else {
            chunk.loadTerrain(terrain);
        }
        chunk.loadTileEntities(tileEntities);
        chunk.loadExtraData(extra);
        chunk.loadBiomeStates(biomes);
        expectChunkRules(chunk);
    }
}
