/*
 * Checks how a player deals with the chunks and entities around it: which chunk offsets it ticks,
 * when a saved ride is taken up, and how its view area follows movement. The first tests work on a
 * small prepared neighbourhood. The later ones join players to a host level, where chunks arrive
 * through jobs: a test moves the player, requests the chunks around it, and the long flight also
 * runs the jobs after each request and counts what is announced.
 */
#include "world/entity/player/Player.h"

#include "support/HostLevelTest.h"
#include "support/PlayerWorld.h"
#include "support/TestEntity.h"
#include "world/level/LevelListener.h"
#include "world/level/chunk/ChunkJobQueue.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/chunk/PlayerChunkSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>

TEST(PlayerRegionTest, TheTickOffsetsAreTheFiftySevenWithinRadiusSquaredSeventeen) {
    std::set<std::pair<int32_t, int32_t>> seen;
    for (const auto& [dx, dz] : Player::kTickOffsets) {
        EXPECT_LE(dx * dx + dz * dz, 17);
        seen.insert({dx, dz});
    }
    // The set drops repeats, so this counts distinct pairs. Exactly 57 whole-number pairs have a
    // squared length of 17 or less, so none is missing. The first and last entries then pin the
    // ends of the order.
    EXPECT_EQ(seen.size(), 57u);
    EXPECT_EQ(Player::kTickOffsets.front(), (std::array<int32_t, 2>{-1, -4}));
    EXPECT_EQ(Player::kTickOffsets.back(), (std::array<int32_t, 2>{1, 4}));
}

namespace {

// Past the first tick, which would spawn and decorate through the
// dimension's chain.
void pastFirstTick(ChunkNeighborhood& world) {
    for (int x = -1; x <= 1; ++x) {
        for (int z = -1; z <= 1; ++z) {
            world.chunk(x, z).firstTickPhase = 2;
        }
    }
}

} // namespace

TEST(PlayerRegionTest, TickWorldCountsAndTicksTheChunksAround) {
    PlayerWorld ready;
    pastFirstTick(ready.world);
    // Each of the nine chunks counts once for being there and once more for being ready, which
    // gives 18 here and 9 for the world below, whose chunks are only Generated.
    EXPECT_EQ(ready.player->tickWorld(5), 9 * 2);
    EXPECT_EQ(ready.world.chunk(1, -1).lastTick, 5u) << "ready chunks tick";
    EXPECT_EQ(ready.player->tickWorld(5), 9 * 2) << "once per tick";

    PlayerWorld loading(false, 0, ChunkState::Generated);
    EXPECT_EQ(loading.player->tickWorld(5), 9);
    EXPECT_EQ(loading.world.chunk(0, 0).lastTick, 0u) << "chunks still loading do not tick";

    ready.player->tickWorldEnabled = false;
    // The ticks before this may have sent packets, so the number is taken just ahead of the
    // disabled call and must not grow.
    const size_t sent = ready.sender.sent.size();
    EXPECT_EQ(ready.player->tickWorld(6), 0);
    EXPECT_EQ(ready.world.chunk(0, 0).lastTick, 5u);
    EXPECT_EQ(ready.sender.sent.size(), sent);
}

class PlayerRideTest : public HostLevelTest {};

TEST_F(PlayerRideTest, ASavedRideIsTakenOnlyWithinTenBlocks) {
    ServerLevel& host = open();
    uint64_t guid = 50;
    // The limit is exclusive: 9.5 blocks is taken, exactly 10 is not.
    for (const float distance : {9.5f, 10.0f}) {
        TestPlayer& player = join("rider", ++guid, Vec3(8.5f, 80.0f, 8.5f));
        pumpUntil([&] { return readyAround(player); });
        auto boat = TestEntity::at(*player.region, 0x5A, player.getPos() + Vec3(distance, 0.0f, 0.0f));
        // The reference is taken before the boat is moved into the level. Only the owner changes;
        // the entity stays where it is in memory.
        Entity& vehicle = *boat;
        ASSERT_TRUE(host.addEntity(std::move(boat)));
        player.ready = true;
        player.positioned = true;
        // The id is only a request until tickWorld looks for the vehicle, and -1 means that none
        // is pending.
        player.pendingRideId = vehicle.getOrCreateUniqueID();
        (void)player.tickWorld(1);
        EXPECT_EQ(player.riding, distance < 10.0f ? &vehicle : nullptr) << distance;
        EXPECT_EQ(player.pendingRideId, -1) << "dropped either way";
        if (player.riding != nullptr) {
            player.stopRiding(false);
        }
    }
}

class PlayerViewAreaTest : public HostLevelTest {};

TEST_F(PlayerViewAreaTest, AJoinedPlayersAreaRunsAheadOfItsFlightAndStaysPutWhileItStands) {
    open();
    TestPlayer& still = join("still", 1, Vec3(8.5f, 80.0f, 8.5f));
    TestPlayer& flier = join("flier", 2, Vec3(8.5f, 80.0f, 200.5f));
    still.ready = true;
    flier.ready = true;
    // A copy, not a reference, so the bounds from before the loop can be compared with those after
    // it.
    const Bounds stillBounds = still.viewArea->grid.bounds;
    // 21.7 blocks a second at 20 ticks is 1.085 a tick, so the flier covers about 43 blocks in the
    // loop.
    const float fly = 21.7f / 20.0f;
    for (int32_t tick = 0; tick < 40; ++tick) {
        flier.setPos(flier.getPos() + Vec3(fly, 0.0f, 0.0f));
        still.requestChunksAround();
        flier.requestChunksAround();
    }
    EXPECT_EQ(still.viewArea->lastCentre, Vec3(8.5f, 0.0f, 8.5f));
    EXPECT_EQ(still.viewArea->grid.bounds.min, stillBounds.min);
    EXPECT_EQ(still.viewArea->grid.bounds.max, stillBounds.max);

    // The centre is taken in steps of 8 blocks, so it trails the lead by
    // less than a step.
    const float ahead = flier.viewArea->lastCentre.x - flier.getPos().x;
    EXPECT_GT(ahead, ViewLead::kMaxLead - 8.0f);
    EXPECT_LE(ahead, ViewLead::kMaxLead);
    EXPECT_FLOAT_EQ(flier.viewArea->lastCentre.z, 200.5f);
    // The farthest chunk ahead whose middle lies within the radius (64) of
    // the centre tile's middle.
    const TilePos centre(flier.viewArea->lastCentre);
    // The shift rounds down by at most 15, so the chunk's middle lies 49 to 64 blocks past the
    // centre. With centre.x at 92, 148 >> 4 is 9, whose middle is 152, 60 blocks ahead.
    const int32_t farthest = (centre.x + 56) >> 4;
    ASSERT_GT(farthest * 16 + 8 - centre.x, 48);
    EXPECT_NE(flier.viewArea->getExistingChunk(ChunkPos(farthest, centre.z >> 4)), nullptr)
        << "the area reaches its radius past the lead";
}

namespace {

// Counts the chunks announced to one player.
class Announcements : public LevelListener {
public:
    explicit Announcements(const Player*& watched) : watched(watched) {}
    void onChunkLoaded(Player& player, LevelChunk& chunk) override {
        if (&player == watched) {
            ++counts[{chunk.position.x, chunk.position.z}];
        }
    }
    const Player*& watched;
    std::map<std::pair<int32_t, int32_t>, int32_t> counts;
};

} // namespace

TEST_F(PlayerViewAreaTest, AJoinedPlayerIsToldOfEachChunkOnceAsItsViewFillsAndAsItFliesStopsAndTurns) {
    // A view whose area is not a whole number of chunks wide (68 + 68 + 1
    // tiles), as a joined player's is, over real terrain: chunks are
    // decorated as their neighbours come, several at once. The player flies,
    // hovers, flies on, hovers and walks back: its lead swings by up to 40
    // blocks each time.
    ServerLevel& host = open();
    const Player* watched = nullptr;
    Announcements announcements(watched);
    host.addListener(announcements);
    constexpr double kPi = 3.14159265358979323846;
    constexpr float kFly = 21.7f / 20.0f;
    constexpr float kWalk = -4.317f / 20.0f;
    struct Leg {
        float blocksATick;
        int32_t ticks;
    };
    // The two flights cover about 174 blocks; kWalk is negative, so the last leg goes back about
    // 22 along the same line.
    const Leg legs[] = {{kFly, 120}, {0.0f, 40}, {kFly, 40}, {0.0f, 40}, {kWalk, 100}};
    uint64_t guid = 10;
    for (const int32_t degrees : {0, 37, 135}) {
        SCOPED_TRACE(testing::Message() << degrees << " degrees");
        announcements.counts.clear();
        const float heading = static_cast<float>(degrees * kPi / 180.0);
        // The starts lie on a circle of radius 1000.5, more than 600 blocks from each other, so
        // each heading flies over terrain of its own.
        const Vec3 start(1000.5f * std::cos(heading + 1.0f), 90.0f, 1000.5f * std::sin(heading + 1.0f));
        TestPlayer& flier = join("flier" + std::to_string(degrees), ++guid, start, 0, 36);
        // Counting begins here, before the pumping below fills the view.
        watched = &flier;
        flier.ready = true;
        ChunkJobQueue& jobs = ChunkJobQueue::instance();
        const auto settled = [&] { return jobs.queuedCount() == 0 && jobs.waitingCount() == 0; };
        pumpUntil([&] { return readyAround(flier) && settled(); });
        runJobs();
        const Vec3 direction(std::cos(heading), 0.0f, std::sin(heading));
        for (const Leg& leg : legs) {
            for (int32_t tick = 0; tick < leg.ticks; ++tick) {
                flier.setPos(flier.getPos() + direction * leg.blocksATick);
                flier.requestChunksAround();
                runJobs();
            }
        }
        // A chunk still in a job would make the counts depend on timing, so the queue is drained
        // before they are read.
        pumpUntil(settled);
        runJobs();

        size_t ready = 0;
        for (const LevelChunk* chunk : flier.viewArea->grid.cells) {
            if (chunk != nullptr && chunk->getState() == ChunkState::PostProcessed) {
                ++ready;
                const std::pair<int32_t, int32_t> column{chunk->position.x, chunk->position.z};
                // Looking up a column that was never announced inserts a 0, so a finished chunk
                // the player was not told of fails as well.
                EXPECT_EQ(announcements.counts[column], 1)
                    << chunk->position.x << ',' << chunk->position.z << " is in the view";
            }
        }
        // Without this the loop could pass by finding no finished chunk at all.
        EXPECT_GT(ready, 50u);
        // These include columns that have left the view since; they must not have been announced
        // twice either.
        for (const auto& [column, count] : announcements.counts) {
            EXPECT_LE(count, 1) << column.first << ',' << column.second;
        }
        watched = nullptr;
    }
    // The fixture's level outlives this local listener, so it must not keep hold of it.
    host.removeListener(announcements);
}
