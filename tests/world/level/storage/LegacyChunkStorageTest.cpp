/*
 * Tests that chunks of an old world folder are read from "chunks.dat" and "entities.dat", written
 * to the database and marked in a flag file, until the old files can be removed and the storage
 * version in "level.dat" raised from 3 to 4. The fixture writes such a folder with generated
 * payloads, then opens a DBStorage on it and a StorageChain on top of that. Tests write their
 * files before open(), load chunks through the chain, save or release them, and wait for the
 * background writes before they look at the disk. The region file reader is also tested alone, on
 * a table and lengths that are partly invalid.
 */
#include "world/level/storage/LegacyChunkStorage.h"

#include "support/ChunkChainTest.h"
#include "support/ChunkNeighborhood.h"
#include "support/FileFixtures.h"
#include "support/LegacyWorldFixtures.h"
#include "support/StorageChain.h"
#include "support/TempFolder.h"

#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "nbt/ListTagFloatAdder.h"
#include "util/Random.h"
#include "world/level/BiomeColors.h"
#include "world/level/LightLayer.h"
#include "world/level/biome/Biome.h"
#include "world/level/chunk/EmptyChunkSource.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/levelgen/synth/OctaveSimplexNoise.h"
#include "world/level/storage/DBChunkKey.h"
#include "world/level/storage/DBStorage.h"
#include "world/level/storage/LevelData.h"
#include "world/level/storage/RegionFile.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/entity/TileEntity.h"

#include <leveldb/status.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

class LegacyChunkStorageTest : public ChunkChainTest {
protected:
    LegacyChunkStorageTest() { ChunkNeighborhood::registerAll(); }

    // The chain was built on a reference to the storage and on pointers to the base fixture's
    // level and dimension, so it goes first, then the storage, and the base class last.
    void TearDown() override {
        chain.reset();
        storage.reset();
        ChunkChainTest::TearDown();
    }

    // An old world of the given storage version, with "level.dat" saying so.
    void writeWorld(int32_t storageVersion, const std::string& chunks) {
        // "entities.dat" is not written here; a test that needs one adds it itself before open().
        writeFile(world / "chunks.dat", chunks);
        LevelData data;
        data.levelName = "Old";
        data.storageVersion = storageVersion;
        ASSERT_TRUE(LevelStorage::_writeLevelDat(world.path, data).isOk());
    }

    // The version is handed to the chain directly and not read from "level.dat", so callers pass
    // the same number to writeWorld(). The last check makes this usable only for versions that
    // still get a legacy layer.
    void open(int32_t storageVersion) {
        storage = std::make_unique<DBStorage>("w", world.path);
        ASSERT_EQ(storage->getState().state, LevelStorageState::Ok);
        chain = std::make_unique<StorageChain>(
            *storage, std::make_unique<EmptyChunkSource>(&level, &dimension), storageVersion);
        ASSERT_NE(chain->legacy, nullptr);
    }

    void close() {
        chain.reset();
        storage.reset();
    }

    // The flags on disk; empty when the file is missing.
    std::string flags() { return readFile(world / "importedchunks.dat"); }

    // True while at least one of the three files is left, so a false result proves that all are
    // gone, but a true one does not say which remain.
    bool legacyFilesExist() {
        return fs::exists(world / "chunks.dat") || fs::exists(world / "entities.dat") ||
               fs::exists(world / "importedchunks.dat");
    }

    int32_t storedVersion() {
        LevelData data;
        EXPECT_TRUE(LevelStorage::_readLevelDat(world.path, data).isOk());
        return data.storageVersion;
    }

    // Imports every chunk of the old world and saves it, but for the one at
    // flag index `kept`, which stays loaded and unsaved; returns that one.
    LevelChunk* importAll(int32_t kept = -1) {
        // Both corners are included: 16 by 16 chunks, one for each of the 256 flags.
        std::vector<LevelChunk*> chunks = chain->loadArea({0, 0}, {15, 15});
        LevelChunk* keptChunk = nullptr;
        std::vector<LevelChunk*> released;
        for (LevelChunk* chunk : chunks) {
            // The flag index is z * 16 + x, so 255 is chunk (15, 15). The default -1 matches no
            // chunk of the area, and then all are saved and null is returned.
            if (chunk->position.z * 16 + chunk->position.x == kept) {
                keptChunk = chunk;
            } else {
                EXPECT_TRUE(chain->cache->saveLiveChunk(*chunk));
                released.push_back(chunk);
            }
        }
        chain->release(released);
        return keptChunk;
    }

    TempFolder world;
    // Declared before the chain, so that even without TearDown() the chain, which refers to it, is
    // destroyed first.
    std::unique_ptr<DBStorage> storage;
    std::unique_ptr<StorageChain> chain;
};

} // namespace

TEST(RegionFileTest, ReadsWhatItsTableAndLengthsAllow) {
    TempFolder world;
    RegionFile created(world.path);
    ASSERT_TRUE(created.open());
    EXPECT_EQ(readFile(world / "chunks.dat"), std::string(4096, '\0')) << "a missing file is made empty";
    EXPECT_FALSE(created.readChunk(0, 0).has_value());
    created.close();

    // The table fills the first 4096 bytes and the three chunks follow in one sector each, in the
    // order listed, which is why the lengths of (2, 0) and (3, 0) are overwritten at 2 * 4096 and
    // 3 * 4096 below.
    std::string bytes = LegacyWorld::regionFile({{{0, 0}, "abcdefgh"}, {{2, 0}, "xy"}, {{3, 0}, "long"}});
    const auto entry = [&](int x, uint32_t value) {
        LegacyWorld::putUint32(bytes, static_cast<size_t>(x) * 4, value);
    };
    LegacyWorld::putUint32(bytes, 2 * 4096, 4);      // (2, 0): a length below 5
    LegacyWorld::putUint32(bytes, 3 * 4096, 999999); // (3, 0): a length beyond the end of the file
    // The sector number sits above the low byte: sector 50 would start at byte 204800, while this
    // file has four sectors.
    entry(4, 50 << 8 | 1);                           // a sector beyond the end
    entry(5, 0 << 8 | 3);                            // pointing at the table
    writeFile(world / "chunks.dat", bytes);

    RegionFile region(world.path);
    ASSERT_TRUE(region.open());
    EXPECT_EQ(region.readChunk(0, 0), std::optional<std::string>("abcdefgh"));
    // Chunk 1 was never given an entry; the other four have a bad length or a bad sector.
    for (const int x : {1, 2, 3, 4, 5}) {
        EXPECT_FALSE(region.readChunk(x, 0).has_value()) << x;
    }
    // The table's 4096 bytes hold 1024 four-byte entries, 32 by 32 chunks, so 32 and -1 are the
    // first coordinates outside on either side.
    EXPECT_FALSE(region.readChunk(32, 0).has_value());
    EXPECT_FALSE(region.readChunk(0, -1).has_value());
    EXPECT_EQ(readFile(world / "chunks.dat"), bytes) << "the file is never changed";
}

TEST_F(LegacyChunkStorageTest, OnlyOldOverworldsAreWrapped) {
    storage = std::make_unique<DBStorage>("w", world.path);
    TestDimension nether(level, 1);
    struct Case {
        Dimension* dimension;
        int32_t storageVersion;
        bool legacy;
    };
    for (const Case& c : {Case{&dimension, 3, true}, Case{&dimension, 1, true}, Case{&dimension, 4, false},
                          Case{&nether, 3, false}}) {
        StorageChain built(*storage, std::make_unique<EmptyChunkSource>(&level, c.dimension),
                           c.storageVersion);
        EXPECT_EQ(built.legacy != nullptr, c.legacy) << c.dimension->id << " " << c.storageVersion;
        EXPECT_NE(built.database, nullptr);
    }
    EXPECT_FALSE(fs::exists(world / "chunks.dat")) << "made only when a chunk is first imported";
}

TEST_F(LegacyChunkStorageTest, AChunkImportsWithItsEntitiesAndTileEntities) {
    std::string chunk = LegacyWorld::payload(1, 0);
    // The tile entity written below at world x 18 is at x 2 inside chunk (1, 0), so a chest tile
    // is put at the same place.
    chunk[LevelChunk::tileIndex(2, 10, 3)] = static_cast<char>(Tile::chest->id);
    writeWorld(3, LegacyWorld::regionFile({{{1, 0}, chunk}, {{2, 0}, LegacyWorld::payload(2, 0)}}));
    CompoundTag root;
    auto entities = std::make_unique<ListTag>();
    std::string inChunk; // the record of the entities that stand in chunk (1, 0)
    // 17.5 is inside chunk (1, 0), 16.0 exactly on its lower edge, which belongs to it, and -0.5
    // is on the other side of zero.
    for (const float x : {17.5f, -0.5f, 16.0f}) {
        auto entity = std::make_unique<CompoundTag>();
        entity->putInt("id", 13);
        entity->put("Pos", ListTagFloatAdder(x)(64.0f)(3.0f).done());
        // The bytes are taken before the entity is moved into the list, and joined in list order,
        // the order the imported record is compared in.
        if (x >= 16.0f) {
            inChunk += rootTagBytes(*entity);
        }
        entities->add(std::move(entity));
    }
    root.put("Entities", std::move(entities));
    auto tileEntities = std::make_unique<ListTag>();
    auto chest = std::make_unique<CompoundTag>();
    chest->putString("id", "Chest");
    chest->putInt("x", 18);
    chest->putInt("y", 10);
    chest->putInt("z", 3);
    tileEntities->add(std::move(chest));
    root.put("TileEntities", std::move(tileEntities));
    writeFile(world / "entities.dat", LegacyWorld::entitiesFile(root));
    open(3);

    LevelChunk& imported = chain->load({1, 0});
    // 16 * 16 * 128 tiles take a byte each, 32768 in all; the data values after them take half a
    // byte each, 16384.
    EXPECT_EQ(0, std::memcmp(imported.tiles.data(), chunk.data(), 32768));
    EXPECT_EQ(0, std::memcmp(imported.data.bytes.data(), chunk.data() + 32768, 16384));
    EXPECT_EQ(imported.getBrightness(LightLayer::Block, {5, 5, 5}), 9);
    EXPECT_EQ(imported.getBrightness(LightLayer::Sky, {5, 120, 5}), 15);
    EXPECT_GT(imported.heightMap[0], 0) << "heights are computed, the files have none";
    EXPECT_NE(imported.getTileEntity({2, 10, 3}), nullptr);
    EXPECT_EQ(imported.tileEntities.size(), 1u);
    // The entity at x -0.5 stands in chunk (-1, 0).
    EXPECT_EQ(imported.deferredEntityBytes, inChunk);
    EXPECT_EQ(imported.getState(), ChunkState::PostProcessed);
    EXPECT_EQ(imported.terrainAge, LevelChunk::kAgeSaveNow);
    EXPECT_EQ(imported.biomeStatesAge, LevelChunk::kAgeSaveNow);

    // Plains everywhere, Plains' foliage tinted by the noise and the chunk's
    // generator, x outer, z inner.
    Random random(static_cast<uint32_t>(16 * 8976890));
    const int32_t foliage = Biome::plains->getFoliageColor(imported.min);
    // Each column uses up one random number, so the order counts: with z inner, the first three
    // draws belong to (0, 0), (0, 1) and (0, 2). Were x inner, the second draw would go to (1, 0)
    // and this would fail.
    for (int z = 0; z < 3; ++z) {
        const float n = BiomeColors::grassNoise().getValue(16.0f, 0.0f, static_cast<float>(z));
        const int32_t expected =
            BiomeColors::shiftChannels(foliage, BiomeColors::tintShift(n, random._genRandInt32()));
        const ChunkColumn& column = imported.columns[LevelChunk::columnIndex(0, z)];
        EXPECT_EQ(column.biome, Biome::plains->id);
        EXPECT_EQ(column.red << 16 | column.green << 8 | column.blue, expected) << z;
    }
    EXPECT_EQ(flags(), "") << "nothing is imported before it is written";

    // Outside the old world, and where the file has no chunk, the generator
    // makes it.
    EXPECT_EQ(chain->load({-1, 0}).tiles[0], 0);
    // (3, 0) lies within the old world but was given no payload above, so its tile 0 comes from
    // the empty source.
    EXPECT_EQ(chain->load({3, 0}).tiles[0], 0);
}

TEST_F(LegacyChunkStorageTest, BlocksArePayloadBytesOfTheStorageVersion) {
    struct Case {
        int32_t storageVersion;
        size_t payloadSize;
        bool data;
        bool light;
    };
    const Case cases[] = {
        {1, LegacyWorld::kPayloadWithLight, true, false}, // version 1 stores no light
        {2, LegacyWorld::kPayloadWithLight, true, true},
        {3, 40000, false, false}, // a short payload: the data block and all after it stay
    };
    // The 40000 byte payload holds the 32768 tile bytes but ends inside the data block, which
    // would reach to 49152, so the tile is read while data and light stay 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storageVersion);
        // Closed before the folder is deleted, as the storage of the previous case still works in
        // it.
        close();
        fs::remove_all(world.path);
        fs::create_directories(world.path);
        writeWorld(c.storageVersion,
                   LegacyWorld::regionFile({{{0, 0}, LegacyWorld::payload(0, 0, c.payloadSize)}}));
        open(c.storageVersion);
        LevelChunk& imported = chain->load({0, 0});
        EXPECT_EQ(imported.getTile({0, 100, 0}), 4);
        EXPECT_EQ(imported.getData({1, 1, 1}), c.data ? 3 : 0);
        EXPECT_EQ(imported.getBrightness(LightLayer::Block, {1, 1, 1}), c.light ? 9 : 0);
    }
}

TEST_F(LegacyChunkStorageTest, AChunkCountsAsImportedOnceItsWriteSucceeded) {
    writeWorld(3, LegacyWorld::fullRegionFile());
    open(3);
    LevelChunk& chunk = chain->load({2, 1});
    BackgroundWorker& io = *WorkerPool::instance()->getWorkers(WorkerRole::IO)[0];
    // With the worker paused the save stays queued, which makes the moment between queuing and
    // writing observable. It has to resume before the wait below, which depends on that write.
    io.pause();
    ASSERT_TRUE(chain->cache->saveLiveChunk(chunk));
    EXPECT_EQ(flags(), "") << "queued, not written";
    io.resume();
    chain->cache->waitDiscardFinished();
    std::string expected(256, '\0');
    // Chunk (2, 1) has index 1 * 16 + 2 = 18; the other 255 flags stay zero.
    expected[1 * 16 + 2] = 1;
    EXPECT_EQ(flags(), expected);

    // A chunk discarded with its changes counts once its batch is written.
    LevelChunk& other = chain->load({3, 1});
    // No explicit save here: releasing the freshly imported chunk must be enough to get it written
    // and flagged.
    chain->release(other);
    chain->cache->waitDiscardFinished();
    expected[1 * 16 + 3] = 1;
    EXPECT_EQ(flags(), expected);

    // An imported chunk comes from the database from now on, not the file.
    chunk.setTileAndData({0, 100, 0}, FullTile(5, 0), nullptr);
    ASSERT_TRUE(chain->cache->saveLiveChunk(chunk));
    // Released and waited for, so that the next load cannot be answered by the chunk still in
    // memory. Tile 5 exists only in what was saved, not in the region file.
    chain->release(chunk);
    chain->cache->waitDiscardFinished();
    EXPECT_EQ(chain->load({2, 1}).getTile({0, 100, 0}), 5);
    EXPECT_TRUE(legacyFilesExist());
    // Two of 256 chunks are imported, so neither the files nor the version may change yet.
    EXPECT_EQ(storedVersion(), 3);
}

TEST_F(LegacyChunkStorageTest, TheOldFilesGoOnlyOnceAll256AreWritten) {
    writeWorld(3, LegacyWorld::fullRegionFile());
    writeFile(world / "entities.dat", LegacyWorld::entitiesFile(CompoundTag()));
    open(3);
    // Chunk (15, 15) stays loaded and unsaved, which leaves exactly one flag missing.
    LevelChunk* last = importAll(255);
    chain->cache->waitDiscardFinished();
    EXPECT_TRUE(fs::exists(world / "chunks.dat"));
    EXPECT_TRUE(fs::exists(world / "entities.dat"));
    EXPECT_EQ(flags(), std::string(255, '\x01') + std::string(1, '\0'));
    EXPECT_FALSE(chain->legacy->isAllImported());

    ASSERT_TRUE(chain->cache->saveLiveChunk(*last));
    chain->cache->waitDiscardFinished();
    EXPECT_TRUE(chain->legacy->isAllImported());
    EXPECT_FALSE(legacyFilesExist());
    EXPECT_EQ(storedVersion(), 4);

    // The world is a current one now, its chunks in the database.
    close();
    // Opened by hand because open() insists on a legacy layer, and here the version read back from
    // "level.dat" has to lead to none.
    storage = std::make_unique<DBStorage>("w", world.path);
    LevelData data;
    ASSERT_TRUE(storage->loadLevelData(data));
    chain = std::make_unique<StorageChain>(*storage, std::make_unique<EmptyChunkSource>(&level, &dimension),
                                           data.storageVersion);
    EXPECT_EQ(chain->legacy, nullptr);
    // The old files are gone, so this tile can only come from the database.
    EXPECT_EQ(chain->load({7, 9}).getTile({7, 100, 9}), 4);
}

TEST_F(LegacyChunkStorageTest, ACorruptedStorageKeepsTheOldFilesUntilAnOpeningWithout) {
    writeWorld(3, LegacyWorld::fullRegionFile());
    open(3);
    importAll();
    // Reports a failed disk to the storage before the wait. The flags still get set, but a full
    // set of flags alone must not remove the files or raise the version.
    storage->_checkStatus(leveldb::Status::IOError("disk", "gone"));
    chain->cache->waitDiscardFinished();
    EXPECT_TRUE(fs::exists(world / "chunks.dat"));
    EXPECT_EQ(flags(), std::string(256, '\x01')) << "every chunk is marked, the last one too";
    EXPECT_EQ(storedVersion(), 3);

    close(); // repairs the database
    // "level.dat" still says 3, so the legacy layer is built again and finds all flags set. No
    // chunk is loaded this time: the removal left over from the last session has to happen without
    // a new import.
    open(3);
    EXPECT_TRUE(chain->legacy->isAllImported());
    chain->cache->waitDiscardFinished();
    EXPECT_FALSE(legacyFilesExist());
    EXPECT_EQ(storedVersion(), 4);
}
