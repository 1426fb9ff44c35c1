// Damaged chunk records in a world database, loaded through the chunk
// storage: a terrain record of the wrong size makes the chunk anew; other
// damage loads what is readable; the damage is logged once; and the stored
// records are rewritten only by a save of what changed, never by a clean
// chunk's live save or discard. A thousand flips and cuts of the records of
// a 3 x 3 world leave every other chunk as it was. Records that cannot be
// read at all give a stand-in that is never written over them.

#include "world/level/storage/DBChunkStorage.h"

#include "support/ChunkChainTest.h"
#include "support/ChunkNeighborhood.h"
#include "support/ChunkRules.h"
#include "support/FaultInjectionEnv.h"
#include "support/StorageChain.h"
#include "support/TempFolder.h"

#include "Core/Debug/Log.h"
#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "nbt/ListTagFloatAdder.h"
#include "util/StringByteOutput.h"
#include "world/level/biome/Biome.h"
#include "world/level/chunk/EmptyChunkSource.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/storage/DBChunkKey.h"
#include "world/level/storage/DBStorage.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/entity/TileEntity.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using Records = std::map<char, std::string>;

// Root compounds can be joined end to end: makeRecords appends one after another to the same
// record, with no count or separator between them.
std::string rootBytes(const CompoundTag& tag) {
    std::string bytes;
    StringByteOutput out(bytes);
    Tag::writeRootCompound(&tag, out);
    return bytes;
}

std::string keyOf(const ChunkPos& pos, char tag) {
    DBChunkKey key(pos, 0);
    return std::string(key.key(tag));
}

// The seven records of a chunk as storage writes them: stone below y 64 and
// chests on top (three of them with their tile entities), two entities,
// two pending ticks, snow layers' extra data and two biome states.
Records makeRecords(const ChunkPos& pos) {
    Records records;
    // The record adds up to 83200 bytes: 32768 tile ids, three arrays of 16384 bytes, 256 single
    // column bytes and 256 groups of four. The references into the map stay valid while further
    // records are added, since std::map does not move its elements.
    std::string& terrain = records[DBChunkKey::kTerrain];
    for (int i = 0; i < kChunkTileCount; ++i) {
        // The low seven bits of the index are the height, so 128 bytes in a row are one column
        // from the bottom up: index 64 is the first column's chest, index 128 is stone at y 0 of
        // the second.
        const int y = i & 127;
        terrain.push_back(static_cast<char>(y < 64 ? Tile::stone->id : y == 64 ? Tile::chest->id : 0));
    }
    terrain.append(kChunkTileCount / 2, '\x00');
    // Two tiles share a byte here, so 0xFF gives both of them 15, while the arrays before and
    // after it hold 0 for each tile.
    terrain.append(kChunkTileCount / 2, '\xFF');
    terrain.append(kChunkTileCount / 2, '\x00');
    terrain.append(kChunkColumnCount, static_cast<char>(65));
    for (int i = 0; i < kChunkColumnCount; ++i) {
        // Four bytes a column: the biome id, then red, green and blue. Plains and Ocean alternate,
        // so a shift by one column would show.
        terrain += std::string{static_cast<char>(i % 2 == 0 ? Biome::plains->id : Biome::ocean->id), '\x40',
                               '\x70', '\x20'};
    }
    // x takes 0, 6 and 12, and z takes 15, 9 and 3. All three places lie in the layer of chests at
    // y 64.
    for (int x = 0; x < 16; x += 6) {
        CompoundTag chest;
        chest.putString("id", "Chest");
        chest.putInt("x", pos.x * 16 + x);
        chest.putInt("y", 64);
        chest.putInt("z", pos.z * 16 + 15 - x);
        records[DBChunkKey::kTileEntities] += rootBytes(chest);
    }
    // Both entities have the same fields and so the same length. The test of a cut second entity
    // relies on this when it expects exactly half the record to be kept.
    for (int i = 0; i < 2; ++i) {
        CompoundTag entity;
        entity.putString("id", "Pig");
        entity.put("Pos", ListTagFloatAdder(static_cast<float>(pos.x * 16 + 3 + i))(65.0f)(
                              static_cast<float>(pos.z * 16 + 4))
                              .done());
        entity.putShort("Health", static_cast<int16_t>(10 + i));
        records[DBChunkKey::kEntities] += rootBytes(entity);
    }
    CompoundTag ticks;
    auto list = std::make_unique<ListTag>();
    for (int i = 0; i < 2; ++i) {
        auto entry = std::make_unique<CompoundTag>();
        entry->putInt("x", pos.x * 16 + i);
        entry->putInt("y", 65);
        entry->putInt("z", pos.z * 16);
        entry->putByte("tileID", 8);
        entry->putInt64("time", 100 + i);
        list->add(std::move(entry));
    }
    ticks.put("tickList", std::move(list));
    records[DBChunkKey::kPendingTicks] = rootBytes(ticks);
    // Written straight into the map's string: a four-byte count, then pairs of a four-byte index
    // and a two-byte value, 4 + 3 * 6 = 22 bytes.
    StringByteOutput extra(records[DBChunkKey::kExtraData]);
    extra.writeInt(3);
    for (const int32_t index : {LevelChunk::tileIndex(1, 65, 2), LevelChunk::tileIndex(15, 65, 15), 7}) {
        extra.writeInt(index);
        extra.writeShort(78);
    }
    // One count byte, then a biome id and a state byte for each biome: five bytes for two biomes.
    records[DBChunkKey::kBiomeStates] = std::string{'\x02', static_cast<char>(Biome::plains->id), '\x00',
                                                    static_cast<char>(Biome::ocean->id), '\x00'};
    records[DBChunkKey::kVersion] = std::string(1, '\x02');
    return records;
}

// Fixture that puts raw records into the database behind the chain's back, loads them through a
// new chain and reads them back raw. It gathers the log lines of the chunk storage, so that the
// tests can count them by chunk.
class DBChunkDamagedRecordsTest : public ChunkChainTest {
protected:
    void SetUp() override {
        ChunkNeighborhood::registerAll();
        ChunkChainTest::SetUp();
        storage = std::make_unique<DBStorage>("w", world.path);
        ASSERT_EQ(storage->getState().state, LevelStorageState::Ok);
        // The sink captures this fixture, so TearDown has to put the previous sink back before the
        // fixture dies. Other lines are dropped here, not passed on.
        previousSink = Log::setSink([this](std::string_view line) {
            if (line.find("@ DBChunkStorage") != std::string_view::npos) {
                logged.emplace_back(line);
            }
        });
    }
    void TearDown() override {
        // The chain works on *storage and has to go first. The sink is put back after both, so
        // that lines logged while they close still find a living fixture.
        chain.reset();
        storage.reset();
        Log::setSink(previousSink);
        ChunkChainTest::TearDown();
    }

    void makeChain() {
        // Without this reset the new chain would be built before the assignment destroyed the old
        // one, and two chains would share the storage for a moment.
        chain.reset();
        chain =
            std::make_unique<StorageChain>(*storage, std::make_unique<EmptyChunkSource>(&level, &dimension));
    }

    void store(const ChunkPos& pos, const Records& records) {
        for (const auto& [tag, value] : records) {
            // A failed ASSERT leaves only this helper; the calling test goes on.
            ASSERT_TRUE(storage->_put(keyOf(pos, tag), value));
        }
    }

    Records stored(const ChunkPos& pos) {
        DBChunkKey key(pos, 0);
        DBChunkRecords records;
        EXPECT_TRUE(storage->_loadRecords(key.prefix(), records).isReadable());
        Records out;
        // The entries are ranges, start to end, in one shared buffer. Each is copied out, because
        // the buffer ends with this function.
        for (const DBChunkRecords::Entry& entry : records.entries) {
            EXPECT_EQ(entry.tag.size(), 1u);
            out[entry.tag[0]] = records.buffer.substr(static_cast<size_t>(entry.start),
                                                      static_cast<size_t>(entry.end - entry.start));
        }
        return out;
    }

    // Lines logged about the chunk.
    int32_t loggedAbout(const ChunkPos& pos) const {
        // Both brackets belong to the name: they keep chunk (1, 1) from matching a line about
        // chunk (11, 1) or (1, 12).
        const std::string name = "chunk (" + std::to_string(pos.x) + ", " + std::to_string(pos.z) + ")";
        int32_t count = 0;
        for (const std::string& line : logged) {
            count += line.find(name) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    // Saves the loaded chunk live, then lets it go (a discard), and waits
    // for the writes.
    void saveAndDiscard(LevelChunk& chunk) {
        EXPECT_TRUE(chain->cache->saveLiveChunk(chunk));
        chain->cache->waitDiscardFinished();
        chain->release(chunk);
        chain->cache->waitDiscardFinished();
    }

    TempFolder world;
    std::unique_ptr<DBStorage> storage;
    std::unique_ptr<StorageChain> chain;
    std::vector<std::string> logged;
    Log::Sink previousSink;
};

// What a loaded chunk keeps of its records, to compare undamaged chunks by.
std::string contentsOf(const LevelChunk& chunk) {
    std::string bytes(reinterpret_cast<const char*>(chunk.tiles.data()), chunk.tiles.size());
    bytes.append(reinterpret_cast<const char*>(chunk.columns.data()), sizeof(chunk.columns));
    // Of the lists only the sizes are compared. The slashes keep the numbers apart: 1 and 12 would
    // otherwise read the same as 11 and 2.
    bytes += std::to_string(chunk.tileEntities.size()) + "/" + std::to_string(chunk.extraData.size()) + "/" +
             std::to_string(chunk.biomeStates.size()) + "/" + chunk.deferredEntityBytes;
    return bytes;
}

bool isClean(const LevelChunk& chunk) {
    // A chunk counts as clean only when all six ages are; a single other value means that some
    // record still waits for a save.
    for (int32_t age : {chunk.biomeStatesAge, chunk.terrainAge, chunk.tileEntitiesAge, chunk.extraDataAge,
                        chunk.entitiesAge, chunk.tickQueueAge}) {
        if (age != LevelChunk::kAgeClean) {
            return false;
        }
    }
    return true;
}

} // namespace

// Each case runs the same course: store the records, load, compare what was readable, save and
// discard the clean chunk, load again, change one thing, save, and compare the records byte for
// byte.
TEST_F(DBChunkDamagedRecordsTest, EachDamageLoadsWhatIsReadableAndIsRewrittenOnlyBySavesOfItsRecord) {
    const ChunkPos pos(2, -3);
    const Records whole = makeRecords(pos);
    // Works on a copy of the whole records, so each case has damage in one record and the other
    // six intact.
    const auto cut = [&](char tag, size_t size) {
        Records records = whole;
        records[tag].resize(size);
        return records;
    };
    // The length of the first chest as makeRecords writes it, at x offset 0 and z offset 15.
    // Cutting seven bytes after it leaves one whole tile entity and the beginning of the second.
    const size_t firstChest = rootBytes([&] {
                                  CompoundTag chest;
                                  chest.putString("id", "Chest");
                                  chest.putInt("x", pos.x * 16);
                                  chest.putInt("y", 64);
                                  chest.putInt("z", pos.z * 16 + 15);
                                  return chest;
                              }())
                                  .size();
    struct Case {
        const char* name;
        Records records;
        bool generated;      // made anew by the generator
        size_t tileEntities; // loaded
        size_t entityBytes;  // kept for the first tick
        size_t extraData;    // loaded
        // Where the damaged record is the biome states, the ticks or the version, this is the
        // terrain record, so the case also shows that a terrain save leaves damaged biome states
        // and ticks as they are.
        char changed;        // the record a real save then rewrites
    };
    const std::vector<Case> cases = {
        {"whole", whole, false, 3, whole.at(DBChunkKey::kEntities).size(), 3, DBChunkKey::kExtraData},
        {"terrain cut short", cut(DBChunkKey::kTerrain, 83199), true, 0, 0, 0, DBChunkKey::kTerrain},
        {"terrain too long",
         [&] {
             Records r = whole;
             r[DBChunkKey::kTerrain] += "x";
             return r;
         }(),
         true, 0, 0, 0, DBChunkKey::kTerrain},
        {"second tile entity cut", cut(DBChunkKey::kTileEntities, firstChest + 7), false, 1,
         whole.at(DBChunkKey::kEntities).size(), 3, DBChunkKey::kTileEntities},
        {"second entity cut", cut(DBChunkKey::kEntities, whole.at(DBChunkKey::kEntities).size() - 5), false,
         3, whole.at(DBChunkKey::kEntities).size() / 2, 3, DBChunkKey::kEntities},
        {"extra data cut in a pair", cut(DBChunkKey::kExtraData, 4 + 6 + 3), false, 3,
         whole.at(DBChunkKey::kEntities).size(), 1, DBChunkKey::kExtraData},
        {"biome states cut", cut(DBChunkKey::kBiomeStates, 3), false, 3,
         whole.at(DBChunkKey::kEntities).size(), 3, DBChunkKey::kTerrain},
        {"ticks cut", cut(DBChunkKey::kPendingTicks, 9), false, 3, whole.at(DBChunkKey::kEntities).size(), 3,
         DBChunkKey::kTerrain},
        {"version empty", cut(DBChunkKey::kVersion, 0), false, 3, whole.at(DBChunkKey::kEntities).size(), 3,
         DBChunkKey::kTerrain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logged.clear();
        // All seven records are put again, an empty version included, so nothing of the previous
        // case is left under the chunk's keys.
        store(pos, c.records);
        makeChain();
        LevelChunk& chunk = chain->load(pos);
        expectChunkRules(chunk);
        EXPECT_EQ(chunk.getTile(ChunkTilePos(0, 10, 0)), c.generated ? 0 : Tile::stone->id);
        EXPECT_EQ(chunk.tileEntities.size(), c.tileEntities);
        EXPECT_EQ(chunk.deferredEntityBytes.size(), c.entityBytes);
        EXPECT_EQ(chunk.extraData.size(), c.extraData);
        // Checked for the empty version record too: the chunk then counts as one of the current
        // version.
        if (!c.generated) {
            EXPECT_EQ(chunk.version, DBChunkStorage::kChunkVersion);
        }
        // Damage alone must not mark the chunk dirty, or the next periodic save would replace the
        // damaged record with the little that was readable.
        EXPECT_TRUE(isClean(chunk));

        // A clean chunk's saves rewrite nothing; a second load logs nothing new.
        saveAndDiscard(chunk);
        // The empty version record is the sharpest case: serialising even a clean chunk puts a
        // version byte, so the record stays empty only if the save is skipped altogether.
        EXPECT_EQ(stored(pos), c.records);
        LevelChunk& again = chain->load(pos);
        // The count covers both loads, since the lines were cleared before the first. A new chain
        // is made for each case and is expected to log its damage anew.
        EXPECT_EQ(loggedAbout(pos), std::string(c.name) == "whole" ? 0 : 1);

        // A real save rewrites what it changed, and only that.
        if (c.changed == DBChunkKey::kTerrain) {
            again.setTileAndData(ChunkTilePos(1, 100, 1), FullTile(Tile::stone->id), nullptr);
        } else if (c.changed == DBChunkKey::kTileEntities) {
            // Marking the age is enough: the save then writes the one tile entity that was loaded,
            // which differs from the cut record.
            LevelChunk::markDirty(again.tileEntitiesAge);
        } else if (c.changed == DBChunkKey::kEntities) {
            // The entities are not read yet, so the save writes the kept bytes of the first one
            // and drops the cut rest.
            LevelChunk::markDirty(again.entitiesAge);
        } else {
            again.setExtraData(ChunkTilePos(3, 3, 3), 5);
        }
        saveAndDiscard(again);
        const Records after = stored(pos);
        for (const auto& [tag, value] : c.records) {
            // The version is left out because a save writes it along with whatever else changed;
            // it has its own check below.
            if (tag == c.changed || tag == DBChunkKey::kVersion) {
                continue;
            }
            EXPECT_EQ(after.at(tag), value) << "record " << tag << " was rewritten";
        }
        EXPECT_NE(after.at(c.changed), c.records.at(c.changed));
        EXPECT_EQ(after.at(DBChunkKey::kVersion), "\x02");
        chain.reset();
    }
}

// Each round damages one record of one of the nine chunks, checks the load and the saves, and puts
// the original record back, so the damage never adds up.
TEST_F(DBChunkDamagedRecordsTest, AThousandDamagedRecordsLeaveEveryOtherChunkIntact) {
    std::vector<ChunkPos> positions;
    std::vector<Records> originals;
    for (int32_t z = 0; z < 3; ++z) {
        for (int32_t x = 0; x < 3; ++x) {
            positions.emplace_back(x, z);
            originals.push_back(makeRecords(positions.back()));
            store(positions.back(), originals.back());
        }
    }
    std::vector<std::string> contents;
    makeChain();
    for (const ChunkPos& pos : positions) {
        LevelChunk& chunk = chain->load(pos);
        // Taken before any damage, as the measure for the full comparison in every hundredth
        // round.
        contents.push_back(contentsOf(chunk));
        chain->release(chunk);
    }
    chain->cache->waitDiscardFinished();

    std::mt19937 random(1357);
    const char tags[] = {DBChunkKey::kTerrain,      DBChunkKey::kTileEntities, DBChunkKey::kEntities,
                         DBChunkKey::kPendingTicks, DBChunkKey::kExtraData,    DBChunkKey::kBiomeStates,
                         DBChunkKey::kVersion};
    int32_t checkedClean = 0;
    // The fixed seed makes the rounds repeat exactly, and the first failing round ends the loop,
    // so its trace names the damage at fault.
    for (int32_t i = 0; i < 1000 && !HasFailure(); ++i) {
        const size_t at = random() % positions.size();
        const ChunkPos pos = positions[at];
        const char tag = tags[random() % 7];
        std::string damaged = originals[at][tag];
        if (tag == DBChunkKey::kVersion) {
            // An older version byte is an old chunk, not damage: the byte
            // goes or gains company.
            damaged = random() % 2 == 0 ? std::string() : damaged + std::string(1 + random() % 4, '\x07');
        } else if (random() % 3 == 0) {
            // The remainder is below the size, so at least one byte goes and the record may become
            // empty.
            damaged.resize(random() % damaged.size());
        } else {
            // One to eight single bits are flipped. Two flips may hit the same bit and undo each
            // other, and a flipped tile id still is a tile id, so a log line cannot be demanded
            // here.
            for (uint32_t flips = 1 + random() % 8; flips > 0; --flips) {
                damaged[random() % damaged.size()] ^= static_cast<char>(1 << random() % 8);
            }
        }
        SCOPED_TRACE(testing::Message() << "damage " << i << " of record " << tag << " of chunk (" << pos.x
                                        << ", " << pos.z << "), " << damaged.size() << " bytes");
        ASSERT_TRUE(storage->_put(keyOf(pos, tag), damaged));
        Records expected = originals[at];
        expected[tag] = damaged;

        logged.clear();
        makeChain();
        LevelChunk& chunk = chain->load(pos);
        expectChunkRules(chunk);
        // Flips keep the length, so only a cut makes the terrain's size wrong.
        const bool wrongSize = tag == DBChunkKey::kTerrain && damaged.size() != 83200;
        const bool clean = isClean(chunk);
        if (wrongSize) {
            EXPECT_EQ(chunk.getTile(ChunkTilePos(0, 10, 0)), 0) << "made anew";
        }
        // Some damage may leave a chunk that wants saving; the rule that nothing is rewritten
        // holds only for clean ones, and their number is checked at the end.
        if (clean) {
            ++checkedClean;
            saveAndDiscard(chunk);
            EXPECT_EQ(stored(pos), expected) << "a clean chunk rewrote its records";
            // A second load by the same chain, which must not add a second log line.
            chain->load(pos);
        }
        // Logged once, and surely for a damage the size shows.
        EXPECT_LE(loggedAbout(pos), 1);
        if (wrongSize || tag == DBChunkKey::kVersion) {
            EXPECT_EQ(loggedAbout(pos), 1);
        }
        EXPECT_EQ(static_cast<int32_t>(logged.size()), loggedAbout(pos)) << "another chunk was logged";
        chain.reset();

        // Only this chunk was loaded and saved: now and then, the others'
        // records are read back.
        if (i % 25 == 0) {
            // In 40 of the 1000 rounds the raw records of the eight other chunks are compared with
            // what was first stored.
            for (size_t other = 0; other < positions.size(); ++other) {
                if (other != at) {
                    ASSERT_EQ(stored(positions[other]), originals[other]) << "chunk " << other << " changed";
                }
            }
        }
        ASSERT_TRUE(storage->_put(keyOf(pos, tag), originals[at][tag]));
        // Ten times in all. The damaged record has just been put back, so all nine chunks, this
        // one included, must load as they did at the start.
        if (i % 100 == 99) {
            makeChain();
            for (size_t other = 0; other < positions.size(); ++other) {
                LevelChunk& loaded = chain->load(positions[other]);
                EXPECT_EQ(contentsOf(loaded), contents[other]) << "chunk " << other;
                chain->release(loaded);
            }
            chain->cache->waitDiscardFinished();
            chain.reset();
        }
    }
    // Most damage leaves the chunk clean, so the no-rewrite rule was tried.
    EXPECT_GT(checkedClean, 600);
}

TEST_F(DBChunkDamagedRecordsTest, RecordsThatCannotBeReadGiveAStandInThatIsNeverWritten) {
    const ChunkPos pos(1, 1);
    const Records whole = makeRecords(pos);
    store(pos, whole);
    // Reopened, the records lie in a table, which the load has to read.
    storage.reset();
    // The storage uses this local environment until it is closed, so the test has to close it
    // before returning; TearDown would come too late.
    FaultInjectionEnv env;
    storage = std::make_unique<DBStorage>("w", world.path, env);
    ASSERT_EQ(storage->getState().state, LevelStorageState::Ok);
    makeChain();

    env.failOperation(1, EIO, true);
    LevelChunk& standIn = chain->load(pos);
    // Shows that the load really touched the files. Records served from memory would load without
    // a failure and the test would prove nothing.
    EXPECT_GT(env.failureCount(), 0u);
    EXPECT_EQ(standIn.getTile(ChunkTilePos(0, 10, 0)), 0) << "generated";
    EXPECT_EQ(storage->getState().state, LevelStorageState::IOError) << "an I/O error, reported as such";
    EXPECT_EQ(loggedAbout(pos), 1);
    standIn.setTileAndData(ChunkTilePos(1, 1, 1), FullTile(Tile::stone->id), nullptr);
    // Writes work again before the save, so records left unchanged mean that none was tried, not
    // that one failed.
    env.clearFailure();
    saveAndDiscard(standIn);
    EXPECT_EQ(stored(pos), whole) << "the stand-in was written";

    // Read whole again, the chunk is itself and saved as usual.
    LevelChunk& again = chain->load(pos);
    EXPECT_EQ(again.getTile(ChunkTilePos(0, 10, 0)), Tile::stone->id);
    again.setExtraData(ChunkTilePos(3, 3, 3), 5);
    saveAndDiscard(again);
    EXPECT_NE(stored(pos).at(DBChunkKey::kExtraData), whole.at(DBChunkKey::kExtraData));
    chain.reset();
    // Closed here while env still lives; chain goes first because it uses the storage.
    storage.reset();
}
