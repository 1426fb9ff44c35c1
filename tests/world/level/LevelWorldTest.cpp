/*
 * Closes and reopens a world in one folder to check what its storage brings back, and checks how a
 * hosted level rations light requests. The tests get their level from openFolder(), which replaces
 * the fixture's level with a new one on the same path. References to a level, its players or its
 * regions therefore end with the next reset. The nesting depth is static and outlives the level,
 * so a test that sets it has to put it back to zero.
 */
#include "world/level/Level.h"

#include "support/HostLevelTest.h"
#include "support/TempFolder.h"
#include "world/level/LightLayer.h"
#include "world/level/PortalForcer.h"
#include "world/level/storage/DBStorage.h"
#include "world/level/storage/LevelData.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

// A hosted world in a folder on disk: the level's chunks go through the
// world database, as in the game.
class LevelWorldTest : public HostLevelTest {
protected:
    ServerLevel& openFolder() {
        // Assignment alone would destroy the old level only after the new DBStorage was built,
        // leaving two storages on one folder for a moment.
        level.reset();
        level = std::make_unique<ServerLevel>(sounds, std::make_unique<DBStorage>("w", folder.path), "World",
                                              LevelSettings());
        level->packetSender = &sender;
        return *level;
    }

    TempFolder folder;
};

struct Change {
    TilePos pos;
    TileID tile;
};

} // namespace

TEST_F(LevelWorldTest, AWorldComesBackAsItWasSaved) {
    // Tiles in four chunks around the player, one of them changed twice.
    const std::vector<Change> changes = {
        {{3, 70, 4}, Tile::stone->id},   {{-5, 80, -9}, Tile::planks->id},    {{12, 1, -3}, Tile::sand->id},
        {{-14, 100, 7}, Tile::dirt->id}, {{3, 70, 4}, Tile::cobblestone->id},
    };
    int32_t savedTime = 0;
    {
        ServerLevel& host = openFolder();
        // The low 32 bits hold 1 and the high 32 bits are all ones, which is -1 as a signed half.
        EXPECT_EQ(host.getNewUniqueID(), 0xFFFFFFFF00000001LL);
        Player& player = join("a", 1, Vec3(8, 64, 8));
        pumpUntil([&] { return readyAround(player); });
        TileSource& region = host.getDimension(0)->getTileSource();
        for (int32_t tick = 0; tick < 2000; ++tick) {
            // The changes fall at ticks 0, 400, 800, 1200 and 1600. The last index is 1999 / 400 =
            // 4, so the five entries are used once each.
            if (tick % 400 == 0) {
                const Change& change = changes[static_cast<size_t>(tick / 400)];
                FullTile tile(change.tile, 0);
                ASSERT_TRUE(region.setTileAndData(change.pos, tile, 3));
            }
            host.tick();
            host.updateLights();
            runJobs();
        }
        region.setTileAndData(0, 70, 0, FullTile(Tile::portal->id, 1), 0);
        host.getPortalForcer().addPortalRecord(region, 0, 70, 0, 1, 0);
        savedTime = host.getTime();
        ASSERT_TRUE(host.saveGameData().isOk());
        host.saveAllDirtyChunks();
        level.reset();
    }
    // The loop alone accounts for 2000, so the wait for chunks before it must not have moved the
    // clock.
    EXPECT_EQ(savedTime, 2000);
    EXPECT_EQ(chunksInUse(), 0);
    runJobs(); // nothing is left that refers to the level

    ServerLevel& host = openFolder();
    EXPECT_EQ(host.getTime(), savedTime);
    // The count steps down with each opening: the next test finds -2 after one, and this is the
    // second.
    EXPECT_EQ(host.getLevelData().worldStartCount, -3);
    EXPECT_EQ(host.getPortalForcer().records[0].size(), 1u);
    Player& player = join("a", 1, Vec3(8, 64, 8));
    pumpUntil([&] { return readyAround(player); });
    TileSource& region = host.getDimension(0)->getTileSource();
    // Entry 0 is left out because entry 4 overwrote its stone with cobblestone at the same
    // position.
    for (size_t i = 1; i < changes.size(); ++i) {
        EXPECT_EQ(region.getTile(changes[i].pos), changes[i].tile) << i;
    }
    EXPECT_EQ(region.getTile(0, 70, 0), Tile::portal->id);
}

TEST_F(LevelWorldTest, ABrandNewWorldSavesItsStartCount) {
    openFolder();
    level.reset();
    DBStorage storage("w", folder.path);
    LevelData data;
    ASSERT_TRUE(storage.loadLevelData(data));
    EXPECT_EQ(data.worldStartCount, -2);
}

TEST_F(LevelWorldTest, LightRequestsRunAtOnceUntilTheBudgetIsSpentAndQueueAfter) {
    Level& host = openFolder();
    Player& player = join("a", 1, Vec3(8, 64, 8));
    pumpUntil([&] { return readyAround(player); });
    TileSource& region = host.getDimension(0)->getTileSource();
    // Ten boxes apart from each other, repeated: a box only merges into one
    // of the five newest.
    const auto request = [&](int32_t i) {
        const TilePos at(i % 10 * 3, 70, 0);
        host.updateLight(region, LightLayer::Block, at, at);
    };
    // A new tick brings a full budget, whatever the wait for the chunks has used.
    host.tick();
    for (int32_t i = 0; i < Level::kImmediateLightBudget; ++i) {
        request(i);
    }
    EXPECT_TRUE(host.lightUpdateQueue.empty()) << "the first 100 of a tick run at once";
    request(100);
    EXPECT_EQ(host.lightUpdateQueue.size(), 1u);

    // These 9999 requests and the one above make 10000. x runs through 0, 3, ... 27, so an equal
    // box is always ten requests back, out of reach of merging.
    for (int32_t i = 1; i < Level::kMaxQueuedLightUpdates; ++i) {
        request(i);
    }
    ASSERT_EQ(host.lightUpdateQueue.size(), static_cast<size_t>(Level::kMaxQueuedLightUpdates));
    // The five newest boxes lie at x 15 to 27, so this one at x 0 cannot merge and becomes number
    // 10001.
    request(0);
    EXPECT_TRUE(host.lightUpdateQueue.empty()) << "a queue beyond 10000 boxes is dropped";

    // A request made 49 calls deep is still taken; the 50th is dropped.
    for (const auto& [depth, queued] : {std::pair{48, true}, std::pair{49, false}}) {
        host.lightUpdateQueue.clear();
        // The budget of this tick is already spent, so a request that is taken shows up in the
        // queue instead of running.
        Level::lightUpdateDepth = depth;
        request(1);
        EXPECT_EQ(Level::lightUpdateDepth, depth);
        EXPECT_EQ(host.lightUpdateQueue.size(), queued ? 1u : 0u) << depth;
    }
    Level::lightUpdateDepth = 0;
    host.lightUpdateQueue.clear();
}
