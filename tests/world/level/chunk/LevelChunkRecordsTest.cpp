/*
 * Pins down the byte layout of the records a chunk is saved as, and checks that they read back
 * into an equal chunk. One helper fills a chunk with something of each record kind and another
 * captures what a serializer writes. The layout tests compare those bytes with fixed offsets,
 * while the round trip joins them in one buffer and lets a second chunk deserialize it. Stored
 * worlds depend on these offsets, so a failure here means existing records would be read
 * differently.
 */
#include "world/level/chunk/LevelChunk.h"

#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "nbt/Tag.h"
#include "support/ChunkNeighborhood.h"
#include "support/TestEntity.h"
#include "util/StringByteOutput.h"
#include "world/level/LightLayer.h"
#include "world/level/biome/Biome.h"
#include "world/level/storage/DBChunkRecords.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/entity/TileEntity.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The output appends to the local string, so the callback must finish writing before it returns.
std::string bytesOf(const std::function<void(IDataOutput&)>& serialize) {
    std::string bytes;
    StringByteOutput out(bytes);
    serialize(out);
    return bytes;
}

// The cast to unsigned keeps bytes above 127 from comparing as negative numbers, and at() throws
// when a record is shorter than expected.
uint8_t byteAt(const std::string& bytes, size_t offset) {
    return static_cast<uint8_t>(bytes.at(offset));
}

// A chunk holding something of every record kind.
void fillEverything(LevelChunk& chunk) {
    const ChunkTilePos pos(3, 70, 9);
    chunk.setTileAndData(pos, FullTile(4, 5), nullptr);
    chunk.setBrightness(LightLayer::Sky, pos, 12);
    chunk.setBrightness(LightLayer::Block, pos, 7);
    // Written straight into the array, so 66 stands although the tile set above lies at y 70.
    chunk.heightMap[LevelChunk::columnIndex(3, 9)] = 66;
    chunk.columns[LevelChunk::columnIndex(3, 9)] = {1, 10, 20, 30};
    chunk.setTileAndData({1, 2, 3}, FullTile(Tile::chest->id), nullptr); // makes its tile entity
    chunk.addEntity(std::make_unique<TestEntity>(*chunk.level, 0x10D));
    CompoundTag ticks;
    auto list = std::make_unique<ListTag>();
    auto tick = std::make_unique<CompoundTag>();
    tick->putInt("x", 5);
    tick->putInt("y", 60);
    tick->putInt("z", 7);
    tick->putByte("tileID", 8);
    tick->putInt64("time", 400);
    list->add(std::move(tick));
    ticks.put("tickList", std::move(list));
    chunk.tickQueue.load(ticks);
    chunk.setExtraData({2, 3, 4}, 0x1234);
    chunk.biomeStates = {{1, 3}};
}

} // namespace

TEST(LevelChunkRecordsTest, TerrainHoldsTheArraysAtTheirOffsets) {
    ChunkNeighborhood world({.radius = 0});
    LevelChunk& chunk = world.chunk(0, 0);
    fillEverything(chunk);
    const std::string terrain = bytesOf([&](IDataOutput& out) { chunk.serializeTerrain(out); });

    // 32768 tile bytes, three nibble arrays of 16384, 256 heights and 256 columns of 4 bytes add
    // up to 83200.
    ASSERT_EQ(terrain.size(), 83200u);
    // This gives 6144 + 1152 + 70 = 7366. Two tiles share a nibble byte, so the data lies at 32768
    // + 3683.
    const size_t index = 3 * 2048 + 9 * 128 + 70; // even y: the low nibble
    EXPECT_EQ(byteAt(terrain, index), 4);
    EXPECT_EQ(byteAt(terrain, 32768 + index / 2), 0x05);
    EXPECT_EQ(byteAt(terrain, 49152 + index / 2), 12);
    EXPECT_EQ(byteAt(terrain, 65536 + index / 2), 7);
    EXPECT_EQ(byteAt(terrain, 81920 + 9 * 16 + 3), 66);
    // Columns run z first, so (3, 9) is number 147 and its four bytes start at 82176 + 588 =
    // 82764.
    const size_t column = 82176 + (9 * 16 + 3) * 4;
    EXPECT_EQ(terrain.substr(column, 4), std::string("\x01\x0A\x14\x1E", 4));
}

TEST(LevelChunkRecordsTest, ExtraDataAndBiomeStateLayouts) {
    ChunkNeighborhood world({.radius = 0});
    LevelChunk& chunk = world.chunk(0, 0);
    chunk.setExtraData({0, 5, 0}, 7);
    // A 32-bit count, then a 32-bit tile index and a 16-bit value for each entry, low byte first.
    // Tile (0, 5, 0) has index 5.
    EXPECT_EQ(bytesOf([&](IDataOutput& out) { chunk.serializeExtraData(out); }),
              std::string("\x01\0\0\0\x05\0\0\0\x07\0", 10));

    chunk.biomeStates = {{1, 3}};
    EXPECT_EQ(bytesOf([&](IDataOutput& out) { chunk.serializeBiomeStates(out); }),
              std::string("\x01\x01\x03"));
    // A full table of 256 biomes counts as 0 modulo 256.
    for (int id = 0; id < 256; ++id) {
        chunk.biomeStates[static_cast<uint8_t>(id)] = 1;
    }
    const std::string full = bytesOf([&](IDataOutput& out) { chunk.serializeBiomeStates(out); });
    // One count byte and 256 pairs of id and level make 513. The count 256 does not fit a byte and
    // is written as 0.
    EXPECT_EQ(full.size(), 513u);
    EXPECT_EQ(byteAt(full, 0), 0);
}

TEST(LevelChunkRecordsTest, RecordsComeBackThroughDeserialize) {
    // Radius 1 provides the neighbour at (1, 0) that serves as the target.
    ChunkNeighborhood world({.radius = 1});
    LevelChunk& source = world.chunk(0, 0);
    LevelChunk& target = world.chunk(1, 0);
    target.position = source.position; // the tile entity must belong to it
    target.min = source.min;
    fillEverything(source);

    DBChunkRecords records;
    const auto add = [&](const std::string& tag, const std::string& value) {
        // The start is taken before appending, so each entry marks a half-open range of the shared
        // buffer.
        const auto start = static_cast<int32_t>(records.buffer.size());
        records.buffer += value;
        records.entries.push_back({tag, start, static_cast<int32_t>(records.buffer.size())});
    };
    const std::string entities = bytesOf([&](IDataOutput& out) { source.serializeEntities(out); });
    // In key order, with a nether record of the same x and z and an unknown
    // tag among them.
    add("0", bytesOf([&](IDataOutput& out) { source.serializeTerrain(out); }));
    // If this record were taken for the chunk's own terrain, its 0x7F bytes would break the tile
    // comparison below.
    add(std::string("\x01\0\0\0"
                    "0",
                    5),
        std::string(100, '\x7F'));
    // Terrain comes before this record because a tile entity is kept only where the loaded tile
    // carries one.
    add("1", bytesOf([&](IDataOutput& out) { source.serializeTileEntities(out); }));
    add("2", entities);
    add("3", bytesOf([&](IDataOutput& out) { source.serializeTicks(out); }));
    add("4", bytesOf([&](IDataOutput& out) { source.serializeExtraData(out); }));
    add("5", bytesOf([&](IDataOutput& out) { source.serializeBiomeStates(out); }));
    // It has the exact size of a terrain record, so size alone cannot tell the two apart, and
    // reading it as terrain would fill the target with tile 1.
    add("9", std::string(83200, '\x01'));
    add("v", "\x02");
    EXPECT_TRUE(target.deserialize(records).isOk());

    EXPECT_EQ(target.tiles, source.tiles);
    EXPECT_EQ(target.data.bytes, source.data.bytes);
    EXPECT_EQ(target.skyLight.bytes, source.skyLight.bytes);
    EXPECT_EQ(target.blockLight.bytes, source.blockLight.bytes);
    EXPECT_EQ(target.heightMap, source.heightMap);
    EXPECT_EQ(target.columns[LevelChunk::columnIndex(3, 9)].green, 20);
    ASSERT_NE(target.getTileEntity({1, 2, 3}), nullptr);
    EXPECT_TRUE(target.entities.empty()) << "entities wait for the first tick";
    // The entity bytes are held unparsed, so they must match the record exactly.
    EXPECT_EQ(target.deferredEntityBytes, entities);
    EXPECT_EQ(target.tickQueue.getRecords(), source.tickQueue.getRecords());
    EXPECT_EQ(target.extraData, source.extraData);
    EXPECT_EQ(target.biomeStates, source.biomeStates);
    EXPECT_EQ(target.version, 2);
}

TEST(LevelChunkRecordsTest, EntityRecordKeepsTheEntitiesNotYetRead) {
    ChunkNeighborhood world({.radius = 0});
    LevelChunk& chunk = world.chunk(0, 0);
    EXPECT_TRUE(chunk.hasNoEntities());
    // This is no valid entity record, so it can come out unchanged only if saving copies the
    // waiting bytes without parsing them.
    chunk.deferredEntityBytes = "stored";
    EXPECT_FALSE(chunk.hasNoEntities());
    chunk.addEntity(std::make_unique<TestEntity>(*world.region, 0x10D));
    auto refusing = std::make_unique<TestEntity>(*world.region, 0x10D);
    refusing->remove(); // a removed entity does not save
    chunk.addEntity(std::move(refusing));

    CompoundTag saved;
    // A second entity built with the same arguments saves to the same bytes and serves as the
    // expected value.
    TestEntity(*world.region, 0x10D).save(saved);
    const std::string entity = bytesOf([&](IDataOutput& out) { Tag::writeRootCompound(&saved, out); });
    // Waiting bytes come first and live entities follow. Dropping the waiting part would lose
    // entities when a chunk is saved before its first tick.
    EXPECT_EQ(bytesOf([&](IDataOutput& out) { chunk.serializeEntities(out); }), "stored" + entity);
}
