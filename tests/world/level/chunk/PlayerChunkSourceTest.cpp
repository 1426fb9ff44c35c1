/*
 * Moves a player's view of 32 blocks' radius over a chunk cache and checks which chunks it takes,
 * keeps, gives back and announces. The view asks the cache for chunks, and those it drops go on to
 * a recording storage at the end of the chain, whose counters the tests read. Chunks become ready
 * through work that pumpUntil drives, so a test waits for readiness before it checks counts that
 * depend on it. A listener on the level counts the announcements by player and chunk, which shows
 * both missing and repeated ones.
 */
#include "world/level/chunk/PlayerChunkSource.h"

#include "support/ChunkChainTest.h"
#include "support/RecordingChunkStorage.h"
#include "support/TestPlayer.h"
#include "world/entity/player/Player.h"
#include "world/level/LevelListener.h"
#include "world/level/TileSource.h"
#include "world/level/chunk/EmptyChunkSource.h"
#include "world/level/chunk/MainChunkSource.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

class ChunkAnnouncements : public LevelListener {
public:
    void onChunkLoaded(Player& player, LevelChunk& chunk) override {
        EXPECT_EQ(chunk.getState(), ChunkState::PostProcessed);
        // Packs x and z into one key, which stays unique while z spans fewer than 1000 chunks: (1,
        // -2) gives 998 and (0, 2) gives 2.
        ++counts[{&player, chunk.position.x * 1000 + chunk.position.z}];
        ++total;
    }
    std::map<std::pair<Player*, int32_t>, int32_t> counts;
    int32_t total = 0;
};

class PlayerChunkSourceTest : public ChunkChainTest {
protected:
    // The raw storage pointer is taken before the move, since the recording is handed over to the
    // cache and the tests still need its counters.
    PlayerChunkSourceTest() {
        auto recording =
            std::make_unique<RecordingChunkStorage>(std::make_unique<EmptyChunkSource>(&level, &dimension));
        storage = recording.get();
        cache = std::make_unique<MainChunkSource>(std::move(recording));
        level.players.push_back(TestPlayer::make(level, "p", 1));
        player = level.players.back().get();
        level.addListener(announcements);
    }
    // The level belongs to the base fixture and outlives this class's members, so the listener has
    // to be unregistered before announcements is destroyed.
    ~PlayerChunkSourceTest() override { level.removeListener(announcements); }

    // Null cells, such as the grid's corners outside the disc, are skipped; a grid without a
    // single chunk therefore counts as ready.
    bool allReady(const PlayerChunkSource& source) {
        for (const LevelChunk* cell : source.grid.cells) {
            if (cell != nullptr && cell->getState() != ChunkState::PostProcessed) {
                return false;
            }
        }
        return true;
    }
    size_t filled(const PlayerChunkSource& source) {
        size_t n = 0;
        for (const LevelChunk* cell : source.grid.cells) {
            n += cell != nullptr ? 1 : 0;
        }
        return n;
    }

    ChunkAnnouncements announcements;
    RecordingChunkStorage* storage;
    std::unique_ptr<MainChunkSource> cache;
    Player* player;
};

} // namespace

TEST_F(PlayerChunkSourceTest, ReCentresOnlyAfterMovingTheMinimumDistance) {
    struct Case {
        float step;
        float minDistance;
        bool moves;
    };
    // The limit is inclusive: 10 of 16 blocks is too little, exactly 16 is enough, and with a
    // minimum of 0 a step of 1 block passes.
    const Case cases[] = {{10.0f, 16.0f, false}, {16.0f, 16.0f, true}, {1.0f, 0.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        PlayerChunkSource source(*player, *cache, 32);
        source.centerAt({8.0f, 70.0f, 8.0f}, 16.0f); // the first call always passes
        EXPECT_EQ(source.lastCentre, Vec3(8.0f, 0.0f, 8.0f));
        const Bounds before = source.grid.bounds;
        // The low edge is 8 - 32 = -24, which is chunk -2 when rounded down (-1.5).
        EXPECT_EQ(before.min, TilePos(-2, 0, -2));

        source.centerAt({8.0f + c.step, 70.0f, 8.0f}, c.minDistance);
        EXPECT_EQ(source.lastCentre.x == 8.0f + c.step, c.moves);
        // A new centre moves the bounds only when an edge crosses into another chunk: 24 - 32 = -8
        // lies in chunk -1, while 9 - 32 = -23 is still in chunk -2.
        if (c.step == 16.0f) {
            EXPECT_EQ(source.grid.bounds.min, TilePos(-1, 0, -2));
        } else {
            EXPECT_EQ(source.grid.bounds.min, before.min);
        }
        pumpUntil([&] { return allReady(source); });
    }
}

TEST_F(PlayerChunkSourceTest, ADiscFollowsThePlayerAndGivesChunksBackInBatches) {
    PlayerChunkSource source(*player, *cache, 32);
    source.centerAt({8.0f, 64.0f, 8.0f}, 16.0f);
    // The bounds span 5 by 5 chunks, of which the disc covers rows of 1, 3, 5, 3 and 1.
    EXPECT_EQ(filled(source), 13u);
    pumpUntil([&] { return allReady(source); });
    EXPECT_EQ(cache->getStoredChunks().size(), 13u);

    source.centerAt({24.0f, 64.0f, 8.0f}, 16.0f);
    EXPECT_EQ(filled(source), 13u);
    // Five cells of the back rim leave the disc.
    EXPECT_EQ(storage->offered, 5);
    EXPECT_EQ(storage->offeredInBatch, 5);
    EXPECT_EQ(storage->batchDepth, 0);
    // Offering a chunk and dropping it from the cache need not coincide, so the wait also covers
    // the cache shrinking back to 13.
    pumpUntil([&] { return allReady(source) && cache->getStoredChunks().size() == 13u; });

    source.stop();
    EXPECT_TRUE(source.stopped);
    // The 5 chunks of the move plus the 13 still in view.
    EXPECT_EQ(storage->offered, 18);
    EXPECT_EQ(storage->offeredInBatch, 18);
    EXPECT_TRUE(cache->getStoredChunks().empty());
    // A minimum distance of 0 would let this move through on a live source, so the empty grid
    // shows that stop() is final.
    source.centerAt({200.0f, 64.0f, 8.0f}, 0.0f);
    EXPECT_TRUE(source.grid.cells.empty());
}

TEST_F(PlayerChunkSourceTest, EveryChunkOfTheViewIsAnnouncedOnceWhenReady) {
    // Chunks ready before the view comes are announced as they enter it; the
    // others when they become ready, to the players whose region sees them.
    ChunkViewSource earlier(*cache, LoadMode::Deferred);
    // Blocks 0 to 31 cover chunks 0 and 1 on both axes, four chunks that all lie in the player's
    // disc later.
    earlier.move({0, 0, 0}, {31, 0, 31});
    pumpUntil([&] {
        for (const LevelChunk* cell : earlier.grid.cells) {
            if (cell->getState() != ChunkState::PostProcessed) {
                return false;
            }
        }
        return true;
    });
    EXPECT_EQ(announcements.total, 0);

    PlayerChunkSource source(*player, *cache, 32);
    TileSource region(level, dimension, source, false, false);
    // The region has to be in place before the view moves, because announcements go to players
    // whose region sees the chunk.
    player->region = &region;
    source.centerAt({8.0f, 64.0f, 8.0f}, 16.0f);
    EXPECT_EQ(announcements.total, 4); // (0, 0), (1, 0), (0, 1), (1, 1)
    pumpUntil([&] { return allReady(source) && announcements.total == 13; });
    // Runs what is still queued for the main thread, so that a late second announcement would
    // raise the total above 13.
    WorkerPool::instance()->processMainThread();
    EXPECT_EQ(announcements.total, 13);
    for (const auto& [key, count] : announcements.counts) {
        EXPECT_EQ(key.first, player);
        EXPECT_EQ(count, 1) << key.second;
    }
    // The region is a local that dies before the player does, so the pointer must not outlast this
    // scope.
    player->region = nullptr;
}

TEST_F(PlayerChunkSourceTest, AChainWithoutARootFillsNothingAndAnnouncesNothing) {
    // What a world with an unknown generator gets: nothing makes chunks.
    MainChunkSource rootless(std::make_unique<ChunkSource>(&level, &dimension));
    PlayerChunkSource source(*player, rootless, 32);
    source.centerAt({8.0f, 64.0f, 8.0f}, 16.0f);
    // The grid still gets its 5 by 5 cells, chunks -2 to 2 on both axes, but they stay null.
    EXPECT_EQ(source.grid.cells.size(), 25u);
    EXPECT_EQ(filled(source), 0u);
    source.centerAt({40.0f, 64.0f, 8.0f}, 16.0f);
    EXPECT_EQ(filled(source), 0u);
    EXPECT_EQ(announcements.total, 0);
}

TEST_F(PlayerChunkSourceTest, WithAKeepMarginASwayOfAChunkGivesNothingBackAndAFartherMoveDoes) {
    PlayerChunkSource source(*player, *cache, 32);
    source.keepMargin = 16;
    source.centerAt({8.0f, 64.0f, 8.0f}, 16.0f);
    EXPECT_EQ(filled(source), 13u) << "the disc of the radius, as without a margin";
    pumpUntil([&] { return allReady(source); });

    source.centerAt({24.0f, 64.0f, 8.0f}, 16.0f);
    EXPECT_EQ(storage->offered, 0);
    // The 13 chunks of the first disc plus the 5 that enter at the front.
    EXPECT_EQ(filled(source), 18u) << "the front rim comes, the back rim stays";
    // Back and forth once more: the chunks held within the margin are reused, so nothing is
    // offered and the count stays at 18.
    source.centerAt({8.0f, 64.0f, 8.0f}, 16.0f);
    source.centerAt({24.0f, 64.0f, 8.0f}, 16.0f);
    EXPECT_EQ(storage->offered, 0);
    EXPECT_EQ(filled(source), 18u);
    EXPECT_EQ(cache->getStoredChunks().size(), 18u);

    // Three chunks on from the start: the back rim lies more than the
    // margin outside the disc.
    source.centerAt({56.0f, 64.0f, 8.0f}, 16.0f);
    EXPECT_GT(storage->offered, 0);
    EXPECT_EQ(storage->offeredInBatch, storage->offered);
    // The centre is now in chunk 3, five chunks away from -2, while the radius and the margin
    // together reach three.
    EXPECT_EQ(cache->getExistingChunk({-2, 0}), nullptr);
}

TEST_F(PlayerChunkSourceTest, AChunkFinishedBeforeTheLevelHeardOfItIsAnnouncedOnceWhenItHears) {
    // As when a worker has decorated a chunk and its completion, which
    // tells the level, has not run yet as the view takes the chunk.
    LevelChunk* early = cache->requestChunk({0, 0}, LoadMode::Deferred);
    // Sets the state directly, past the usual path, so the chunk is finished while the level has
    // not been told.
    ASSERT_TRUE(early->tryChangeState(ChunkState::Unloaded, ChunkState::PostProcessed));
    PlayerChunkSource source(*player, *cache, 32);
    TileSource region(level, dimension, source, false, false);
    player->region = &region;
    source.centerAt({8.0f, 64.0f, 8.0f}, 16.0f);
    // The view holds a finished chunk here, yet taking it must not announce it: the level's own
    // notice is still to come and would make a second one.
    EXPECT_EQ(announcements.total, 0);

    level.onChunkReady(*early);
    // The repeated notice must not announce the chunk again.
    level.onChunkReady(*early);
    EXPECT_EQ(announcements.total, 1);
    pumpUntil([&] { return allReady(source) && announcements.total == 13; });
    WorkerPool::instance()->processMainThread();
    for (const auto& [key, count] : announcements.counts) {
        EXPECT_EQ(count, 1) << key.second;
    }
    player->region = nullptr;
    // Returns the reference taken by the test's own request, separate from the one the view holds.
    cache->releaseChunk(*early);
}
