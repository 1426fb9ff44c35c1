/*
 * Tests how chunks travel between memory and the database: which records a save puts or deletes
 * and under which keys, and what a load takes from them or leaves to the generator. Many tests
 * stop the flow at a chosen point, by pausing the IO worker, holding a discard batch open or not
 * yet waiting for completions, and look at the storage's queues there. Changes are made through
 * the chunk, sent off by the cache and read back raw from the database. Waiting for the discards
 * or pumping the main thread lets the completions run.
 */
#include "world/level/storage/DBChunkStorage.h"

#include "support/ChunkChainTest.h"
#include "support/ChunkNeighborhood.h"
#include "support/StorageChain.h"
#include "support/SyntheticLevelSource.h"
#include "support/TempFolder.h"
#include "support/TestEntity.h"

#include "util/Random.h"
#include "util/StringByteOutput.h"
#include "world/level/BiomeColors.h"
#include "world/level/LightLayer.h"
#include "world/level/biome/Biome.h"
#include "world/level/chunk/EmptyChunkSource.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/levelgen/synth/OctaveSimplexNoise.h"
#include "world/level/storage/DBChunkKey.h"
#include "world/level/storage/DBStorage.h"
#include "world/level/storage/LevelData.h"
#include "world/level/tile/Tile.h"

#include <leveldb/write_batch.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

const FullTile kStone(1, 0);

std::string keyOf(const ChunkPos& pos, int32_t dimension, char tag) {
    DBChunkKey key(pos, dimension);
    return std::string(key.key(tag));
}

// The puts and deletes of a batch: "put <tag> <value size>" or "del <tag>".
std::vector<std::string> operationsOf(const leveldb::WriteBatch& batch) {
    // Replays the batch in the order it was filled. Only the last byte of a key, the tag, is kept,
    // so the result does not tell which chunk or dimension was written.
    struct Recorder : leveldb::WriteBatch::Handler {
        void Put(const leveldb::Slice& key, const leveldb::Slice& value) override {
            ops.push_back("put " + std::string(1, key[key.size() - 1]) + " " + std::to_string(value.size()));
        }
        void Delete(const leveldb::Slice& key) override {
            ops.push_back("del " + std::string(1, key[key.size() - 1]));
        }
        std::vector<std::string> ops;
    } recorder;
    EXPECT_TRUE(batch.Iterate(&recorder).ok());
    return recorder.ops;
}

bool allClean(const LevelChunk& chunk) {
    // Six ages, one for each group of records that is saved on its own; one that is not clean
    // makes the whole chunk dirty.
    for (int32_t age : {chunk.biomeStatesAge, chunk.terrainAge, chunk.tileEntitiesAge, chunk.extraDataAge,
                        chunk.entitiesAge, chunk.tickQueueAge}) {
        if (age != LevelChunk::kAgeClean) {
            return false;
        }
    }
    return true;
}

// Fixture with a world in a temporary folder. The storage is open from SetUp on, but each test
// makes its own chain, because the tests need different generators.
class DBChunkStorageTest : public ChunkChainTest {
protected:
    explicit DBChunkStorageTest(int32_t workers = 1) : ChunkChainTest(workers) {
        ChunkNeighborhood::registerAll();
    }

    void SetUp() override {
        ChunkChainTest::SetUp();
        storage = std::make_unique<DBStorage>("w", world.path);
        ASSERT_EQ(storage->getState().state, LevelStorageState::Ok);
    }

    void TearDown() override {
        // The chain uses *storage, also for what it still writes while closing, so it has to go
        // first.
        chain.reset();
        storage.reset();
        ChunkChainTest::TearDown();
    }

    std::unique_ptr<ChunkSource> empty() { return std::make_unique<EmptyChunkSource>(&level, &dimension); }

    void makeChain(std::unique_ptr<ChunkSource> generator) {
        // The chain takes over the generator. Tests that count its loads keep a plain reference,
        // good for as long as this chain lives.
        chain = std::make_unique<StorageChain>(*storage, std::move(generator));
    }

    // Closes the chain and the world, and opens them again.
    void reopen(std::unique_ptr<ChunkSource> generator) {
        // Both are reset before anything new is made: the old chain still writes its queue into
        // the old storage, and the folder's database has to be closed before it can be opened
        // again.
        chain.reset();
        storage.reset();
        storage = std::make_unique<DBStorage>("w", world.path);
        makeChain(std::move(generator));
    }

    // Every record under the chunk's prefix, by tag.
    std::map<std::string, std::string> recordsAt(const ChunkPos& pos, int32_t dimensionId = 0) {
        DBChunkKey key(pos, dimensionId);
        DBChunkRecords records;
        // Goes straight to the database, past the cache, so it shows only what has been written. A
        // chunk without records gives an empty map.
        EXPECT_TRUE(storage->_loadRecords(key.prefix(), records).isReadable());
        std::map<std::string, std::string> out;
        for (const DBChunkRecords::Entry& entry : records.entries) {
            out[entry.tag] = records.buffer.substr(static_cast<size_t>(entry.start),
                                                   static_cast<size_t>(entry.end - entry.start));
        }
        return out;
    }

    TileID storedTile(const ChunkPos& pos, const ChunkTilePos& tile) {
        // A record that is not there reads as an empty string, which the size check reports. The
        // tile ids stand at the front of the record, so the tile's index is also its byte offset.
        const std::string terrain = recordsAt(pos)["0"];
        EXPECT_EQ(terrain.size(), 83200u);
        return terrain.size() == 83200u ? static_cast<TileID>(terrain[LevelChunk::tileIndex(tile)]) : 0;
    }

    TempFolder world;
    std::unique_ptr<DBStorage> storage;
    std::unique_ptr<StorageChain> chain;
};

// With several workers: the streaming workers are threads of their own, so
// a load may wait for the IO worker without holding up the main thread.
class DBChunkStorageThreadedTest : public DBChunkStorageTest {
protected:
    DBChunkStorageThreadedTest() : DBChunkStorageTest(3) {}
};

} // namespace

TEST(DBChunkKeyTest, OverworldKeysLeaveTheDimensionOut) {
    DBChunkKey overworld(ChunkPos(-1, 2), 0);
    // x and z are four bytes each, lowest byte first: -1 becomes FF FF FF FF and 2 becomes 02 00
    // 00 00. The lengths are given because the strings contain zero bytes.
    EXPECT_EQ(overworld.prefix(), std::string("\xFF\xFF\xFF\xFF\x02\0\0\0", 8));
    EXPECT_EQ(overworld.key('v'), std::string("\xFF\xFF\xFF\xFF\x02\0\0\0v", 9));
    DBChunkKey nether(ChunkPos(-1, 2), 1);
    // Eight bytes of position, four of dimension and the tag make 13. The literal is split before
    // the last 0, which would otherwise be read as part of the octal escape before it.
    EXPECT_EQ(nether.key('0'), std::string("\xFF\xFF\xFF\xFF\x02\0\0\0\x01\0\0\0"
                                           "0",
                                           13));
}

// Each case makes a chunk outside the cache, changes it and compares the batch with the exact list
// of operations, order included; the version always comes first.
TEST_F(DBChunkStorageTest, SerialisingWritesTheChangedRecordsOnly) {
    makeChain(empty());
    const ChunkPos stored(4, 4);
    // Only this position has terrain in the database. The second case shows why that matters: a
    // clean chunk without stored terrain gets its terrain written all the same.
    storage->_put(keyOf(stored, 0, '0'), std::string(83200, '\0'));
    struct Case {
        const char* name;
        ChunkPos pos;
        std::function<void(LevelChunk&)> change;
        std::vector<std::string> ops;
    };
    // The removed entity still stands in the chunk's list but adds no bytes. The list is not
    // empty, so the record is put with size 0 rather than deleted.
    const auto refusingEntity = [](LevelChunk& c) {
        auto entity = std::make_unique<TestEntity>(*c.level, 0x10D);
        entity->remove();
        c.addEntity(std::move(entity));
    };
    const Case cases[] = {
        {"clean, terrain stored", stored, [](LevelChunk&) {}, {"put v 1"}},
        {"clean, no terrain stored", {5, 5}, [](LevelChunk&) {}, {"put v 1", "put 0 83200"}},
        {"terrain changed",
         stored,
         [](LevelChunk& c) {
             c.setTileAndData({1, 1, 1}, kStone, nullptr);
         },
         {"put v 1", "put 0 83200"}},
        {"last entity gone",
         stored,
         [](LevelChunk& c) { LevelChunk::markDirty(c.entitiesAge); },
         {"put v 1", "del 2"}},
        {"entities that refuse to save", stored, refusingEntity, {"put v 1", "put 2 0"}},
        {"entities not yet read",
         stored,
         [](LevelChunk& c) {
             // Entity bytes that were loaded but not yet turned into entities are written back as
             // they are. If only the empty entity list were looked at, the record would be deleted
             // and the entities lost.
             c.deferredEntityBytes = "12345";
             LevelChunk::markDirty(c.entitiesAge);
         },
         {"put v 1", "put 2 5"}},
        {"every list emptied",
         stored,
         [](LevelChunk& c) { c.setAllAges(0); },
         {"put v 1", "put 0 83200", "del 2", "del 1", "del 4", "del 5", "del 3"}},
        {"extra data",
         stored,
         [](LevelChunk& c) {
             // Ten bytes: a count of four, one index of four and a value of two.
             c.setExtraData({1, 2, 3}, 9);
         },
         {"put v 1", "put 4 10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto chunk = std::make_unique<LevelChunk>(level, dimension, c.pos);
        c.change(*chunk);
        leveldb::WriteBatch batch;
        chain->database->_serializeChunk(*chunk, batch);
        EXPECT_EQ(operationsOf(batch), c.ops);
        // Setting the ages to clean is left to the caller; the live save does so once the chunk is
        // serialised.
        if (std::string(c.name) == "terrain changed") {
            EXPECT_EQ(chunk->terrainAge, 0) << "serialising leaves the ages alone";
        }
    }
}

TEST_F(DBChunkStorageTest, SavedRecordsUseTheChunkKeys) {
    makeChain(empty());
    LevelChunk& chunk = chain->load({-1, 2});
    chunk.setTileAndData({0, 64, 0}, kStone, nullptr);
    ASSERT_TRUE(chain->cache->saveLiveChunk(chunk));
    chain->cache->waitDiscardFinished();
    std::vector<std::string> tags;
    for (const auto& [tag, value] : recordsAt({-1, 2})) {
        tags.push_back(tag);
    }
    // The map sorts by tag, so "0" comes before "v". No other records appear, since the chunk has
    // none of the other lists.
    EXPECT_EQ(tags, (std::vector<std::string>{"0", "v"}));
    std::string version;
    EXPECT_TRUE(storage->_get(std::string("\xFF\xFF\xFF\xFF\x02\0\0\0v", 9), version).isOk());
    EXPECT_EQ(version, "\x02");
    EXPECT_EQ(storedTile({-1, 2}, {0, 64, 0}), kStone.id);

    // The last entity's removal deletes the record instead of writing it empty.
    auto entity = std::make_unique<TestEntity>(level, 0x10D);
    // Moving the pointer does not move the entity, so the reference stays good for the removal
    // below.
    Entity& held = *entity;
    chunk.addEntity(std::move(entity));
    ASSERT_TRUE(chain->cache->saveLiveChunk(chunk));
    chain->cache->waitDiscardFinished();
    EXPECT_EQ(recordsAt({-1, 2}).count("2"), 1u);
    chunk.removeEntity(held);
    ASSERT_TRUE(chain->cache->saveLiveChunk(chunk));
    chain->cache->waitDiscardFinished();
    EXPECT_EQ(recordsAt({-1, 2}).count("2"), 0u);
}

TEST_F(DBChunkStorageTest, StoredChunksLoadFinishedAndOthersGoToTheGenerator) {
    auto synthetic = std::make_unique<SyntheticLevelSource>(level, dimension);
    // Taken before the generator is moved into the chain; its load counter tells which chunks were
    // not taken from the database.
    SyntheticLevelSource& generator = *synthetic;
    makeChain(std::move(synthetic));

    // A current chunk: terrain and version 2.
    std::string terrain(83200, '\0');
    terrain[LevelChunk::tileIndex(2, 3, 4)] = 7;
    storage->_put(keyOf({0, 0}, 0, '0'), terrain);
    storage->_put(keyOf({0, 0}, 0, 'v'), "\x02");
    // Records without terrain, and a nether chunk at the x and z of an
    // overworld chunk that has none.
    storage->_put(keyOf({1, 0}, 0, '4'), std::string("\x01\0\0\0\x05\0\0\0\x07\0", 10));
    // The extra data stored for this chunk is one valid pair, index 5 with value 7. It would show
    // up in the loaded chunk if it were read without terrain.
    storage->_put(keyOf({1, 0}, 0, 'v'), "\x02");
    // The nether keys begin with the same eight bytes as those of the overworld chunk at (2, 0),
    // so finding keys with that beginning is not enough to say that the overworld chunk is stored.
    storage->_put(keyOf({2, 0}, 1, '0'), terrain);
    storage->_put(keyOf({2, 0}, 1, 'v'), "\x02");
    const auto before1 = recordsAt({1, 0});
    const auto before2 = recordsAt({2, 0});

    LevelChunk& stored = chain->load({0, 0});
    EXPECT_EQ(stored.getState(), ChunkState::PostProcessed);
    // The database, not the generator behind it, is named as the source, and the chunk is already
    // post-processed without any neighbours loaded.
    EXPECT_EQ(stored.generatorSource, chain->database);
    EXPECT_EQ(stored.firstTickPhase, 1);
    EXPECT_EQ(stored.version, 2);
    EXPECT_TRUE(allClean(stored));
    EXPECT_EQ(stored.getTile({2, 3, 4}), 7);
    EXPECT_EQ(generator.loads.load(), 0);

    for (const ChunkPos pos : {ChunkPos(1, 0), ChunkPos(2, 0)}) {
        SCOPED_TRACE(pos.x);
        // Waits only for the generated state: these chunks still need their neighbours before they
        // can be decorated.
        LevelChunk& generated = chain->load(pos, ChunkState::Generated);
        EXPECT_EQ(generated.generatorSource, &generator);
        EXPECT_TRUE(generated.extraData.empty()) << "records without terrain are not read";
    }
    EXPECT_EQ(generator.loads.load(), 2);
    // Handing a chunk to the generator must not touch the records found at its place.
    EXPECT_EQ(recordsAt({1, 0}), before1);
    EXPECT_EQ(recordsAt({2, 0}), before2);
    EXPECT_EQ(recordsAt({2, 0}, 1).size(), 2u);
}

TEST_F(DBChunkStorageTest, HundredChunksComeBackByteForByte) {
    makeChain(std::make_unique<SyntheticLevelSource>(level, dimension));
    // The outer ring lets the inner 10 x 10 be decorated.
    std::vector<LevelChunk*> area = chain->loadArea({-1, -1}, {10, 10}, ChunkState::Generated);
    std::vector<LevelChunk*> inner;
    for (LevelChunk* chunk : area) {
        if (chunk->position.x >= 0 && chunk->position.x < 10 && chunk->position.z >= 0 &&
            chunk->position.z < 10) {
            inner.push_back(chunk);
        }
    }
    ASSERT_EQ(inner.size(), 100u);
    // Decorated, and every decoration's references given back.
    StorageChain::pumpUntil([&] {
        return std::all_of(inner.begin(), inner.end(),
                           [](LevelChunk* c) { return c->getState() == ChunkState::PostProcessed; }) &&
               std::all_of(area.begin(), area.end(), [&](LevelChunk* c) {
                   return chain->cache->getStoredChunks().at(c->position).refCount == 1;
               });
    });

    struct Copy {
        ChunkPos pos;
        std::array<TileID, kChunkTileCount> tiles;
        NibbleArray data, skyLight, blockLight;
        std::array<uint8_t, kChunkColumnCount> heightMap;
        std::array<ChunkColumn, kChunkColumnCount> columns;
        std::unordered_map<int32_t, uint16_t> extraData;
    };
    std::vector<std::unique_ptr<Copy>> copies;
    for (LevelChunk* chunk : inner) {
        // A number from 0 to 99 that makes each chunk different, so mixed-up chunks would show.
        // For chunk (3, 7) it is 37: stone at x 5, z 2, block light 5 and extra data 38.
        const int32_t n = chunk->position.x * 10 + chunk->position.z;
        chunk->setTileAndData(ChunkTilePos(TilePos(n % 16, 100, n / 16)), kStone, nullptr);
        chunk->setBrightness(LightLayer::Block, {3, 50, 3}, static_cast<Brightness>(n % 16));
        chunk->columns[static_cast<size_t>(n) % 256] = {1, static_cast<uint8_t>(n), 2, 3};
        chunk->heightMap[static_cast<size_t>(n) % 256] = static_cast<uint8_t>(n);
        chunk->setExtraData({1, 1, 1}, static_cast<uint16_t>(n + 1));
        // A copy holds some 83 KB of arrays, so the hundred of them are kept on the heap.
        copies.push_back(std::make_unique<Copy>(Copy{chunk->position, chunk->tiles, chunk->data,
                                                     chunk->skyLight, chunk->blockLight, chunk->heightMap,
                                                     chunk->columns, chunk->extraData}));
    }
    // Releasing the chunks is what writes them; no live save is made in this test. The wait lets
    // the writes finish before the world is closed.
    chain->release(area);
    chain->cache->waitDiscardFinished();

    auto synthetic = std::make_unique<SyntheticLevelSource>(level, dimension);
    SyntheticLevelSource& generator = *synthetic;
    reopen(std::move(synthetic));
    for (const std::unique_ptr<Copy>& copy : copies) {
        SCOPED_TRACE(copy->pos.x * 10 + copy->pos.z);
        LevelChunk& chunk = chain->load(copy->pos);
        EXPECT_EQ(chunk.tiles, copy->tiles);
        EXPECT_EQ(chunk.data.bytes, copy->data.bytes);
        EXPECT_EQ(chunk.skyLight.bytes, copy->skyLight.bytes);
        EXPECT_EQ(chunk.blockLight.bytes, copy->blockLight.bytes);
        EXPECT_EQ(chunk.heightMap, copy->heightMap);
        // Compared as raw bytes, the form in which the columns stand in the terrain record.
        EXPECT_EQ(0, std::memcmp(chunk.columns.data(), copy->columns.data(), sizeof(copy->columns)));
        EXPECT_EQ(chunk.extraData, copy->extraData);
    }
    // The new generator was never asked, so all hundred chunks came from the database.
    EXPECT_EQ(generator.loads.load(), 0);
}

TEST_F(DBChunkStorageTest, ALiveSaveInFlightIsNotRepeatedAndKeepsLaterChangesDirty) {
    makeChain(empty());
    LevelChunk& chunk = chain->load({3, 3});
    chunk.setTileAndData({1, 10, 1}, kStone, nullptr);
    ASSERT_TRUE(chain->cache->saveLiveChunk(chunk));
    // The ages are reset when the batch is filled, not when it is written. That is how a change
    // made during the write can be told from one the batch already holds.
    EXPECT_TRUE(allClean(chunk)) << "clean once serialised";
    EXPECT_TRUE(chain->database->inFlight.contains({3, 3}));

    // Changed while the write is on its way: the save in flight does not
    // hold it, and a second save is refused until the first completes.
    chunk.setTileAndData({2, 10, 2}, kStone, nullptr);
    EXPECT_FALSE(chain->cache->saveLiveChunk(chunk));
    chain->cache->waitDiscardFinished();
    EXPECT_FALSE(chain->database->inFlight.contains({3, 3}));
    EXPECT_EQ(storedTile({3, 3}, {1, 10, 1}), kStone.id);
    // The database has the state at the time of the save, without the change made afterwards.
    EXPECT_EQ(storedTile({3, 3}, {2, 10, 2}), 0);
    // If the completion set the ages to clean, this change would never be saved.
    EXPECT_EQ(chunk.terrainAge, 0) << "the completion leaves the later change dirty";

    ASSERT_TRUE(chain->cache->saveLiveChunk(chunk));
    chain->cache->waitDiscardFinished();
    EXPECT_EQ(storedTile({3, 3}, {2, 10, 2}), kStone.id);
    // The second save took the batch the first had given back; with a new one there would be two
    // in the pool.
    EXPECT_EQ(chain->database->batchPool.size(), 1u) << "the batch is reused";
}

// Thirty saves are in flight together, so each needs a batch of its own; afterwards the pool must
// not keep them all.
TEST_F(DBChunkStorageTest, ManyLiveSavesAtOnceKeepFewBatches) {
    makeChain(empty());
    std::vector<LevelChunk*> chunks;
    for (int32_t x = 0; x < 6; ++x) {
        for (int32_t z = 0; z < 5; ++z) {
            chunks.push_back(&chain->load({x, z}));
        }
    }
    BackgroundWorker& io = *WorkerPool::instance()->getWorkers(WorkerRole::IO)[0];
    // While the worker is paused no save can complete and hand its batch on, which forces one
    // batch for each chunk.
    io.pause();
    for (LevelChunk* chunk : chunks) {
        chunk->setTileAndData({1, 10, 1}, kStone, nullptr);
        ASSERT_TRUE(chain->cache->saveLiveChunk(*chunk));
    }
    io.resume();
    chain->cache->waitDiscardFinished();
    EXPECT_EQ(chain->database->batchPool.size(), DBChunkStorage::kMaxPooledBatches);
    for (LevelChunk* chunk : chunks) {
        EXPECT_EQ(storedTile(chunk->position, {1, 10, 1}), kStone.id);
    }
}

// The batch was filled before the release, so a chunk unchanged since then is just freed when the
// save completes. A changed one still has to be written again.
TEST_F(DBChunkStorageTest, AChunkDiscardedDuringItsLiveSaveIsParkedUntilTheSaveCompletes) {
    makeChain(empty());
    for (const bool changedMeanwhile : {false, true}) {
        SCOPED_TRACE(changedMeanwhile);
        // Each round has its own position, so the second does not find what the first stored.
        const ChunkPos pos(changedMeanwhile ? 1 : 0, 0);
        LevelChunk& chunk = chain->load(pos);
        chunk.setTileAndData({1, 10, 1}, kStone, nullptr);
        ASSERT_TRUE(chain->cache->saveLiveChunk(chunk));
        if (changedMeanwhile) {
            chunk.setTileAndData({2, 10, 2}, kStone, nullptr);
        }
        const int32_t before = chunksInUse();
        chain->release(chunk);
        EXPECT_TRUE(chain->database->parked.contains(pos));
        EXPECT_EQ(chunksInUse(), before) << "still alive, parked";

        chain->cache->waitDiscardFinished();
        EXPECT_TRUE(chain->database->parked.empty());
        chain->cache->waitDiscardFinished(); // a changed chunk went on to a discard job
        EXPECT_EQ(chunksInUse(), before - 1);
        // The later change has to be in the database exactly when there was one; in the other
        // round the tile is still 0.
        EXPECT_EQ(storedTile(pos, {2, 10, 2}), changedMeanwhile ? kStone.id : 0);
    }
}

TEST_F(DBChunkStorageTest, DiscardedChunksAreWrittenInBatchesOf21WhileBatching) {
    makeChain(empty());
    // 22 chunks, one more than fills a batch, so the last one has to wait for the end hint.
    std::vector<LevelChunk*> chunks = chain->loadArea({0, 0}, {21, 0});
    for (LevelChunk* chunk : chunks) {
        chunk->setTileAndData({0, 1, 0}, kStone, nullptr);
    }
    LevelChunk* clean = &chain->load({0, 5});

    chain->cache->hintDiscardBatchBegin();
    for (size_t i = 0; i < 20; ++i) {
        chain->cache->releaseChunk(*chunks[i]);
    }
    // The clean chunk comes after 20 dirty ones. Had it been queued, it would have been the 21st
    // and started the job too early.
    chain->cache->releaseChunk(*clean); // freed at once, not queued
    EXPECT_EQ(chain->database->discarded.size(), 20u);
    chain->cache->releaseChunk(*chunks[20]);
    EXPECT_TRUE(chain->database->discarded.empty()) << "the 21st starts the job";
    chain->cache->releaseChunk(*chunks[21]);
    EXPECT_EQ(chain->database->discarded.size(), 1u);
    // The end hint sends the single chunk left in the queue; without it that chunk would go on
    // waiting for twenty more.
    chain->cache->hintDiscardBatchEnd();
    EXPECT_TRUE(chain->database->discarded.empty());

    chain->cache->waitDiscardFinished();
    for (int32_t x = 0; x < 22; ++x) {
        EXPECT_EQ(storedTile({x, 0}, {0, 1, 0}), kStone.id) << x;
    }
    // A chunk freed while clean leaves no records, not even a version.
    EXPECT_TRUE(recordsAt({0, 5}).empty());
}

TEST_F(DBChunkStorageTest, AChunkAskedForBeforeItsDiscardIsWrittenComesBackAsDiscarded) {
    makeChain(empty());
    // Queued in a batch: the request sends it to the IO worker, and the load
    // reads what that wrote.
    {
        LevelChunk& chunk = chain->load({0, 0});
        chunk.setTileAndData({1, 10, 1}, kStone, nullptr);
        ASSERT_TRUE(chain->cache->saveLiveChunk(chunk));
        chain->cache->waitDiscardFinished();
        // Only the discarded copy has this tile. A load that read the database without sending the
        // queue first would find air here.
        chunk.setTileAndData({2, 10, 2}, kStone, nullptr); // newer than the database copy
        chain->cache->hintDiscardBatchBegin();
        chain->cache->releaseChunk(chunk);
        ASSERT_EQ(chain->database->discarded.size(), 1u);
        // Asked for while the batch is still open, so it is the request itself, not the end hint,
        // that gets the copy written.
        LevelChunk& again = chain->load({0, 0});
        chain->cache->hintDiscardBatchEnd();
        EXPECT_EQ(again.getTile({2, 10, 2}), kStone.id);
        chain->release(again);
    }
    // Parked behind its live save, with a change the save does not hold.
    {
        LevelChunk& chunk = chain->load({1, 0});
        chunk.setTileAndData({1, 10, 1}, kStone, nullptr);
        ASSERT_TRUE(chain->cache->saveLiveChunk(chunk));
        chunk.setTileAndData({2, 10, 2}, kStone, nullptr);
        chain->release(chunk);
        ASSERT_TRUE(chain->database->parked.contains({1, 0}));
        // Two writes have to come before this load: the live save with the first tile, then the
        // discard of the parked chunk with the second.
        LevelChunk& again = chain->load({1, 0});
        EXPECT_EQ(again.getTile({1, 10, 1}), kStone.id);
        EXPECT_EQ(again.getTile({2, 10, 2}), kStone.id);
        EXPECT_TRUE(chain->database->parked.empty());
    }
}

TEST_F(DBChunkStorageThreadedTest, ALoadWaitsForTheWriteOfItsChunk) {
    makeChain(empty());
    LevelChunk& chunk = chain->load({0, 0});
    chunk.setTileAndData({1, 10, 1}, kStone, nullptr);
    BackgroundWorker& io = *WorkerPool::instance()->getWorkers(WorkerRole::IO)[0];
    // Paused before the release, so the chunk's only copy stays in the queue for as long as the
    // test wants.
    io.pause();
    chain->release(chunk); // its discard job waits on the paused worker
    LevelChunk* again = chain->cache->getOrLoadChunk({0, 0}, LoadMode::Deferred);
    // Gives a load that did not wait plenty of chances to complete on the main thread, so that it
    // would be caught by the check below.
    for (int i = 0; i < 100; ++i) {
        WorkerPool::instance()->processMainThread();
    }
    EXPECT_NE(again->getState(), ChunkState::PostProcessed) << "the load waits for the write";
    io.resume();
    StorageChain::pumpUntil([&] { return again->getState() == ChunkState::PostProcessed; });
    EXPECT_EQ(again->getTile({1, 10, 1}), kStone.id);
}

// Chunks asked for again while their copies wait on a busy IO worker hold
// no streaming worker meanwhile: a chunk never saved loads at once, and
// each of the others loads what its copy held once the copy is written.
TEST_F(DBChunkStorageThreadedTest, ChunksAskedForAgainBeforeTheirWritesHoldNoStreamingWorker) {
    makeChain(empty());
    // One more chunk than there are streaming workers. If each waiting load held a worker, none
    // would be left for the fresh chunk and the test would never get past its wait.
    const int32_t count =
        static_cast<int32_t>(WorkerPool::instance()->getWorkers(WorkerRole::Streaming).size()) + 1;
    std::vector<LevelChunk*> chunks = chain->loadArea({0, 0}, {count - 1, 0});
    for (LevelChunk* chunk : chunks) {
        chunk->setTileAndData({1, 10, 1}, kStone, nullptr);
    }
    BackgroundWorker& io = *WorkerPool::instance()->getWorkers(WorkerRole::IO)[0];
    io.pause();
    // Resumed however the test ends: the chain's clean-up waits for it.
    const std::unique_ptr<BackgroundWorker, void (*)(BackgroundWorker*)> resumed(
        &io, [](BackgroundWorker* worker) { worker->resume(); });
    std::vector<LevelChunk*> again;
    for (LevelChunk* chunk : chunks) {
        // Copied before the release, after which the old chunk may no longer be read.
        const ChunkPos pos = chunk->position;
        chain->release(*chunk); // its discard job waits on the paused worker
        again.push_back(chain->cache->getOrLoadChunk(pos, LoadMode::Deferred));
    }
    LevelChunk* fresh = chain->cache->getOrLoadChunk({0, 40}, LoadMode::Deferred);
    // Loads to the end while the IO worker is still paused, which it can do only if the waiting
    // loads have left a streaming worker free.
    StorageChain::pumpUntil([&] { return fresh->getState() == ChunkState::PostProcessed; });
    for (LevelChunk* chunk : again) {
        EXPECT_EQ(chunk->getState(), ChunkState::Unloaded) << "held until its copy is written";
    }
    io.resume();
    StorageChain::pumpUntil([&] {
        return std::all_of(again.begin(), again.end(),
                           [](LevelChunk* c) { return c->getState() == ChunkState::PostProcessed; });
    });
    for (LevelChunk* chunk : again) {
        EXPECT_EQ(chunk->getTile({1, 10, 1}), kStone.id) << chunk->position.x;
    }
}

// The periodic save's sync: the caller goes on while the IO worker is busy;
// the save's number reaches the database after the chunk writes queued
// before it, and only then is the caller told.
TEST_F(DBChunkStorageThreadedTest, ABackgroundSyncFollowsTheQueuedWritesWithoutWaitingForThem) {
    makeChain(empty());
    LevelChunk& chunk = chain->load({3, -2});
    chunk.setTileAndData({1, 10, 1}, kStone, nullptr);
    BackgroundWorker& io = *WorkerPool::instance()->getWorkers(WorkerRole::IO)[0];
    io.pause();
    chain->release(chunk); // its discard job waits on the paused worker
    std::optional<StorageStatus> told;
    bool chunkWritten = false;
    std::string marker;
    // The callback looks into the database at the moment it is told, because a look after the wait
    // could not show the order. It writes to locals by reference, so the test must not end before
    // it has run.
    storage->syncInBackground([&](StorageStatus synced) {
        told = std::move(synced);
        chunkWritten = storage->hasKey(keyOf({3, -2}, 0, DBChunkKey::kTerrain)).isOk();
        (void)storage->loadData(DBStorage::kSaveMarkerKey, marker);
    });
    for (int i = 0; i < 100; ++i) {
        WorkerPool::instance()->processMainThread();
    }
    // The call above has returned and the main thread has gone round a hundred times, yet the
    // queued chunk write still holds the answer back.
    EXPECT_FALSE(told.has_value()) << "nothing was written yet";
    io.resume();
    StorageChain::pumpUntil([&] { return told.has_value(); });
    EXPECT_TRUE(told->isOk()) << told->message();
    EXPECT_TRUE(chunkWritten);
    EXPECT_EQ(marker.size(), 8u) << "the save's number is in the database when the caller hears";

    // A blocking sync after it takes the next number.
    ASSERT_TRUE(storage->sync().isOk());
    std::string next;
    ASSERT_TRUE(storage->loadData(DBStorage::kSaveMarkerKey, next).isOk());
    // The number changes with each sync, so a marker read from the database tells which save it
    // belongs to.
    EXPECT_NE(next, marker);
}

// Covers both generator types with versions 0 and 1. Version 0 has its grass colours made anew,
// and the Flat type has its columns turned into Plains.
TEST_F(DBChunkStorageTest, ChunksOfOlderVersionsAreFinishedAfterLoading) {
    makeChain(empty());
    struct Case {
        GeneratorType generator;
        uint8_t version;
        bool plains; // every column became Plains
        bool tinted; // the grass colours were made anew
    };
    const Case cases[] = {
        {GeneratorType::Infinite, 1, false, false},
        {GeneratorType::Flat, 1, true, false},
        {GeneratorType::Infinite, 0, false, true},
        {GeneratorType::Flat, 0, true, true},
    };
    int32_t x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.generator) * 10 + c.version);
        // Set before the load, since the type decides how an old chunk is finished.
        chain->database->generatorType = c.generator;
        // The positions 4, 8, 12 and 16 keep the 3 x 3 areas of the cases apart, so no case meets
        // chunks of another.
        const ChunkPos pos(x += 4, 0);
        std::string terrain(83200, '\0');
        for (size_t column = 0; column < 256; ++column) {
            // The columns start after 32768 tile ids, three arrays of 16384 bytes and 256 heights,
            // which makes 82176. A red of 9 marks the stored colour: if it is still there, the
            // colours were not made anew.
            terrain[82176 + column * 4] = 0; // Ocean
            terrain[82176 + column * 4 + 1] = 9;
        }
        storage->_put(keyOf(pos, 0, '0'), terrain);
        storage->_put(keyOf(pos, 0, 'v'), std::string(1, static_cast<char>(c.version)));

        // Old chunks are finished only with their neighbours around them, so a ring of generated
        // chunks is loaded too.
        std::vector<LevelChunk*> area =
            chain->loadArea(pos - ChunkPos(1, 1), pos + ChunkPos(1, 1), ChunkState::Generated);
        LevelChunk& chunk = *chain->cache->getExistingChunk(pos);
        StorageChain::pumpUntil([&] {
            return chunk.getState() == ChunkState::PostProcessed &&
                   chain->cache->getStoredChunks().at(pos).refCount == 1;
        });
        EXPECT_EQ(chunk.columns[17].biome, c.plains ? 1 : 0);
        EXPECT_EQ(chunk.columns[17].red == 9, !c.tinted);
        // New colours ask for a save at once through this age, though it is the terrain record
        // that holds the columns.
        EXPECT_EQ(chunk.tileEntitiesAge, c.tinted ? LevelChunk::kAgeSaveNow : LevelChunk::kAgeClean);
        EXPECT_EQ(chunk.terrainAge >= 0, c.tinted || c.plains) << "a change to the columns is saved";
        if (c.tinted && !c.plains) {
            // Ocean all around: each column's blend is Ocean's grass at
            // 100/96, shifted by the noise and the chunk's generator.
            const int32_t ocean = Biome::ocean->getGrassColor({});
            // Works on one channel at a time and wraps instead of stopping at 255: 96 becomes 100,
            // while 255 becomes 265 and, cut to eight bits, 9.
            const auto blend = [&](int bits) { return ((ocean >> bits & 0xFF) * 100 / 96 & 0xFF) << bits; };
            const int32_t base = blend(16) | blend(8) | blend(0);
            // Unsigned arithmetic, so that large positions wrap around. In this case the chunk is
            // at (12, 0), its min.x is 192 and the seed is 192 * 8976890 = 1723562880.
            Random random(static_cast<uint32_t>(chunk.min.x) * 8976890u + static_cast<uint32_t>(chunk.min.z));
            // One number is drawn for each column, with z running fastest: the first two draws
            // belong to the columns (0, 0) and (0, 1). A different order of columns would give
            // other colours.
            for (int z = 0; z < 2; ++z) {
                const TilePos p(chunk.min.x, 0, chunk.min.z + z);
                const float n = BiomeColors::grassNoise().getValue(static_cast<float>(p.x), 0.0f,
                                                                   static_cast<float>(p.z));
                const int32_t expected =
                    BiomeColors::shiftChannels(base, BiomeColors::tintShift(n, random._genRandInt32()));
                const ChunkColumn& column = chunk.columns[LevelChunk::columnIndex(0, z)];
                EXPECT_EQ(column.red << 16 | column.green << 8 | column.blue, expected) << z;
            }
        }

        // Saved as the current version, columns and all.
        ASSERT_TRUE(chain->cache->saveLiveChunk(chunk));
        chain->cache->waitDiscardFinished();
        // Holds for the Infinite chunk of version 1 too, whose terrain and tile entity ages are
        // both clean after loading.
        EXPECT_EQ(recordsAt(pos)["v"], "\x02");
        EXPECT_EQ(recordsAt(pos)["0"].substr(82176, 1024),
                  std::string(reinterpret_cast<const char*>(chunk.columns.data()), 1024));
        chain->release(area);
    }
}

TEST_F(DBChunkStorageTest, BuffersAreCountedAndPooledBatchesDroppedOnLowMemory) {
    makeChain(empty());
    LevelChunk& chunk = chain->load({0, 0});
    chunk.setTileAndData({0, 1, 0}, kStone, nullptr);
    ASSERT_TRUE(chain->cache->saveLiveChunk(chunk));
    chain->cache->waitDiscardFinished();
    const auto [bytes, count] = chain->database->getStats();
    // The batch goes back to the pool with its memory, so a saved terrain still counts once its
    // write is done.
    EXPECT_GE(bytes, 2 * 83200) << "the pooled batch and this thread's record buffer";
    EXPECT_GE(count, 2);

    chain->database->onLowMemory();
    EXPECT_TRUE(chain->database->batchPool.empty());
    // Only the pool is emptied; the record buffer stays and is still counted, so the number of
    // buffers falls by just one.
    const auto [after, afterCount] = chain->database->getStats();
    EXPECT_LE(after, bytes - 83200);
    EXPECT_EQ(afterCount, count - 1);
}

// The open batch holds the only copy of the change. Closing the chain has to write it, which works
// because the storage is closed after the chain; otherwise the reopened world would load air.
TEST_F(DBChunkStorageTest, TheDestructorWritesWhatIsQueued) {
    makeChain(empty());
    LevelChunk& chunk = chain->load({0, 0});
    chunk.setTileAndData({0, 1, 0}, kStone, nullptr);
    chain->cache->hintDiscardBatchBegin();
    chain->cache->releaseChunk(chunk); // queued, the batch never ended
    ASSERT_EQ(chain->database->discarded.size(), 1u);
    chain->cache->compact();
    reopen(empty());
    EXPECT_EQ(chain->load({0, 0}).getTile({0, 1, 0}), kStone.id);
}
