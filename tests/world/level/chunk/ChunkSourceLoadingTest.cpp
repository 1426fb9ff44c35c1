/*
 * Drives a MainChunkSource over a synthetic generator and checks how a chunk gets from Unloaded
 * through loading to decoration, who holds references to it meanwhile, and when the level hears
 * that it is ready. A test requests chunks, pumps queued work until a condition on the cache
 * holds, then reads states, reference counts and the generator's counters. Decoration needs the
 * whole 3 x 3 neighbourhood, so the decoration tests request the chunks around one centre, the one
 * chunk there that can be decorated. Some tests store a chunk's state directly to reach a single
 * step on its own.
 */
#include "world/level/chunk/ChunkSource.h"

#include "support/ChunkChainTest.h"
#include "support/SyntheticLevelSource.h"
#include "support/TestLevel.h"
#include "support/TestPlayer.h"
#include "world/entity/player/Player.h"
#include "world/level/chunk/ChunkJobQueue.h"
#include "world/level/chunk/ChunkPostProcessLocks.h"
#include "world/level/chunk/ChunkViewSource.h"
#include "world/level/chunk/EmptyChunkSource.h"
#include "world/level/chunk/MainChunkSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

// The cache owns the generator; the raw pointer beside it is for reading counters and setting
// refusals, and is valid only while the cache lives. With the default worker count of one there is
// no streaming thread, so queued jobs advance when a test pumps them, and a state read right after
// a request is predictable.
class ChunkSourceLoadingTest : public ChunkChainTest {
protected:
    explicit ChunkSourceLoadingTest(int32_t workerCount = 1) : ChunkChainTest(workerCount) {
        auto synthetic = std::make_unique<SyntheticLevelSource>(level, dimension);
        // Taken before the move below, which leaves `synthetic` null.
        generator = synthetic.get();
        cache = std::make_unique<MainChunkSource>(std::move(synthetic));
    }

    int32_t refCount(const ChunkPos& pos) { return cache->getStoredChunks().at(pos).refCount; }
    ChunkState stateAt(const ChunkPos& pos) { return cache->getExistingChunk(pos)->getState(); }

    // Asks for the 3 x 3 chunks around centre, but for `skipped`; the
    // caller's references stay held.
    void requestAround(const ChunkPos& centre, const std::vector<ChunkPos>& skipped = {}) {
        for (int32_t dz = -1; dz <= 1; ++dz) {
            for (int32_t dx = -1; dx <= 1; ++dx) {
                const ChunkPos pos(centre.x + dx, centre.z + dz);
                if (std::find(skipped.begin(), skipped.end(), pos) == skipped.end()) {
                    // A failed ASSERT leaves this helper only; the calling test carries on with
                    // fewer chunks requested.
                    ASSERT_NE(cache->getOrLoadChunk(pos, LoadMode::Deferred), nullptr);
                }
            }
        }
    }

    // Until every cached chunk is at least Generated and only the caller's
    // references are left (every job's completion ran).
    void settle(int32_t callerReferences = 1) {
        // Waiting for the state alone would be too early: a job keeps its reference until its
        // completion has run, so a chunk can be Generated and still have a count of 2. The count
        // must match exactly for each cached chunk, so a chunk requested twice holds up the
        // default wait. An empty cache passes at once.
        pumpUntil([&] {
            for (const auto& [pos, entry] : cache->getStoredChunks()) {
                // The `<` relies on the ChunkState values rising in order of progress.
                if (entry.chunk->getState() < ChunkState::Generated || entry.refCount != callerReferences) {
                    return false;
                }
            }
            return true;
        });
    }

    SyntheticLevelSource* generator;
    std::unique_ptr<MainChunkSource> cache;
};

// Jobs on streaming threads, so that a job may wait while the test runs.
class ChunkSourceLoadingOnThreadsTest : public ChunkSourceLoadingTest {
protected:
    ChunkSourceLoadingOnThreadsTest() : ChunkSourceLoadingTest(3) {}
};

} // namespace

TEST_F(ChunkSourceLoadingTest, ANewChunkLoadsInTheBackgroundUnderAReferenceOfItsOwn) {
    LevelChunk* chunk = cache->getOrLoadChunk({2, 3}, LoadMode::Deferred);
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(chunk->getState(), ChunkState::Unloaded);
    // One reference is the caller's, the other belongs to the queued load, which gives it up on
    // completion; hence the 1 further down.
    EXPECT_EQ(refCount({2, 3}), 2);

    settle();
    EXPECT_EQ(chunk->getState(), ChunkState::Generated);
    EXPECT_EQ(chunk->generatorSource, generator);
    EXPECT_EQ(refCount({2, 3}), 1);
    EXPECT_EQ(generator->loads.load(), 1);
}

TEST_F(ChunkSourceLoadingTest, AChunkThatIsLoadingOrLaterQueuesNoSecondLoad) {
    for (ChunkState state : {ChunkState::Loading, ChunkState::Generated, ChunkState::PostProcessing,
                             ChunkState::PostProcessed}) {
        SCOPED_TRACE(static_cast<int>(state));
        // The state's number serves as x, so each state gets a chunk of its own and no earlier
        // pass affects the count.
        const ChunkPos pos(static_cast<int32_t>(state), 0);
        // requestChunk adds a reference but no load job, which leaves the state free to be set by
        // hand; getOrLoadChunk then adds the second reference.
        LevelChunk* chunk = cache->requestChunk(pos, LoadMode::Deferred);
        chunk->state.store(state);
        EXPECT_EQ(cache->getOrLoadChunk(pos, LoadMode::Deferred), chunk);
        EXPECT_EQ(refCount(pos), 2); // the caller's two, no job's
    }
    // Gives a load queued by mistake the chance to run, so that the zero below means something.
    WorkerPool::instance()->processMainThread();
    EXPECT_EQ(generator->loads.load(), 0);
}

TEST_F(ChunkSourceLoadingTest, WithoutLoadingAMissingChunkStaysMissing) {
    EXPECT_EQ(cache->getOrLoadChunk({0, 0}, LoadMode::None), nullptr);
    EXPECT_TRUE(cache->getStoredChunks().empty());
}

TEST_F(ChunkSourceLoadingTest, AChunkWhoseNeighbourNeverLoadsStaysGeneratedUntilTheNeighbourArrives) {
    const ChunkPos centre(0, 0);
    // With (-1, 0) left out, eight chunks load and none of them has a full neighbourhood.
    requestAround(centre, {{-1, 0}});
    settle();
    WorkerPool::instance()->processMainThread();
    EXPECT_EQ(stateAt(centre), ChunkState::Generated);
    EXPECT_TRUE(generator->decorations().empty());
    EXPECT_FALSE(level.readyChunks.contains(centre));

    ASSERT_NE(cache->getOrLoadChunk({-1, 0}, LoadMode::Deferred), nullptr);
    pumpUntil([&] { return stateAt(centre) == ChunkState::PostProcessed; });
    settle();
    EXPECT_EQ(generator->decorationsAt(centre), 1);
    EXPECT_EQ(generator->decorations().size(), 1u); // the edges lack neighbours
    EXPECT_TRUE(level.readyChunks.contains(centre));
    // The decoration reached the tiles, through the neighbourhood.
    const TilePos marker = SyntheticLevelSource::markerPos(centre);
    LevelChunk* decorated = cache->getExistingChunk(centre);
    EXPECT_EQ(decorated->getTile(ChunkTilePos(marker)), SyntheticLevelSource::kMarkerTile);
}

TEST_F(ChunkSourceLoadingTest, APostProcessJobThatLosesItsClaimDoesNothing) {
    const ChunkPos centre(5, -5);
    requestAround(centre);
    pumpUntil([&] { return stateAt(centre) == ChunkState::PostProcessed; });
    settle();
    ASSERT_EQ(generator->decorationsAt(centre), 1);
    ASSERT_EQ(generator->postProcessCalls.load(), 1);

    // A late job from another neighbour: it holds the nine chunks, finds the
    // chunk taken and gives them back.
    cache->_tryPostProcess(*cache->getExistingChunk(centre));
    // The caller's reference plus the late job's.
    EXPECT_EQ(refCount(centre), 2);
    settle();
    EXPECT_EQ(generator->postProcessCalls.load(), 1);
    EXPECT_EQ(generator->decorationsAt(centre), 1);

    // Run directly in every state but Generated: done at once, unchanged.
    ChunkViewSource view(*cache, LoadMode::None);
    LevelChunk& chunk = *cache->getExistingChunk(centre);
    // Widening by 16 blocks, one chunk, on each side makes the view cover the neighbours too.
    // LoadMode::None limits it to chunks already cached, so it queues no loads.
    view.move(chunk.min - TilePos(16, 16, 16), chunk.max + TilePos(16, 16, 16));
    for (ChunkState state :
         {ChunkState::Unloaded, ChunkState::Loading, ChunkState::PostProcessing, ChunkState::PostProcessed}) {
        chunk.state.store(state);
        // True means that the job has nothing left to do, not that it decorated: the call count
        // below stays at 1.
        EXPECT_TRUE(cache->_runPostProcess(view, chunk));
        EXPECT_EQ(chunk.getState(), state);
    }
    EXPECT_EQ(generator->postProcessCalls.load(), 1);
}

TEST_F(ChunkSourceLoadingTest, ARefusedDecorationGoesBackToGeneratedAndRunsAgain) {
    const ChunkPos centre(0, 0);
    // Refused calls count in postProcessCalls but not as decorations, hence 3 calls and 1
    // decoration below.
    generator->refusals = 2;
    requestAround(centre);
    pumpUntil([&] { return stateAt(centre) == ChunkState::PostProcessed; });
    settle();
    EXPECT_EQ(generator->postProcessCalls.load(), 3);
    EXPECT_EQ(generator->decorationsAt(centre), 1);

    // The refusal itself: the claim is handed back.
    ChunkViewSource view(*cache, LoadMode::None);
    LevelChunk& chunk = *cache->getExistingChunk(centre);
    view.move(chunk.min - TilePos(16, 16, 16), chunk.max + TilePos(16, 16, 16));
    // The chunk is PostProcessed by now, and in that state _runPostProcess would return true
    // without asking the generator, so the state is set back first.
    chunk.state.store(ChunkState::Generated);
    generator->refusals = 1;
    // False asks for another attempt, which can claim the chunk only if its state is Generated
    // again.
    EXPECT_FALSE(cache->_runPostProcess(view, chunk));
    EXPECT_EQ(chunk.getState(), ChunkState::Generated);
}

TEST_F(ChunkSourceLoadingOnThreadsTest,
       ADecorationWhoseNeighbourhoodIsClaimedWaitsAndRunsOnceTheClaimIsGivenBack) {
    // A neighbour's decoration holds (2, 2)'s neighbourhood, which shares
    // (1, 1) with the centre's.
    ChunkPostProcessLocks& locks = ChunkPostProcessLocks::instance();
    const ChunkPos centre(0, 0);
    const ChunkPos neighbour = locks.tryLock({2, 2});
    ASSERT_EQ(neighbour, ChunkPos(2, 2));
    // A probe: with active locks this attempt fails, and a failed attempt leaves nothing to
    // release. Success means that the locks are inactive and would not hold the decoration back,
    // so the wait for a job set aside could not be relied on to end.
    if (locks.tryLock(centre) == centre) {
        locks.release(centre);
        GTEST_SKIP() << "the neighbourhood locks record nothing with one decorating thread";
    }
    requestAround(centre);
    // The decoration waits aside, without being tried, while the claim stays
    // (each neighbour's load may have queued one for the centre).
    pumpUntil([&] { return ChunkJobQueue::instance().waitingCount() >= 1; });
    EXPECT_EQ(generator->postProcessCalls.load(), 0);
    EXPECT_NE(stateAt(centre), ChunkState::PostProcessed);
    EXPECT_FALSE(level.readyChunks.contains(centre));

    locks.release(neighbour);
    pumpUntil([&] { return stateAt(centre) == ChunkState::PostProcessed; });
    settle();
    EXPECT_EQ(generator->decorationsAt(centre), 1);
    EXPECT_TRUE(level.readyChunks.contains(centre)) << "the last job's completion tells the level";
}

TEST_F(ChunkSourceLoadingTest, AChunkReleasedWhileItLoadsIsDiscardedUnannounced) {
    for (bool keep : {true, false}) {
        SCOPED_TRACE(keep);
        MainChunkSource empty(std::make_unique<EmptyChunkSource>(&level, &dimension));
        LevelChunk* chunk = empty.getOrLoadChunk({1, 1}, LoadMode::Deferred);
        if (!keep) {
            EXPECT_FALSE(empty.releaseChunk(*chunk)); // the job still holds it
        }
        // A chunk the caller has released may be destroyed while pumping, so the condition reads
        // the map, and `chunk` is used again only when `keep` is true.
        pumpUntil([&] {
            const auto& stored = empty.getStoredChunks();
            return keep ? stored.at({1, 1}).refCount == 1 : stored.empty();
        });
        // Both passes use the same position and the same level, so the second one also needs the
        // first one's entry to be gone from readyChunks.
        EXPECT_EQ(level.readyChunks.contains({1, 1}), keep);
        if (keep) {
            EXPECT_EQ(chunk->getState(), ChunkState::PostProcessed);
            empty.releaseChunk(*chunk);
        }
    }
}

TEST_F(ChunkSourceLoadingTest, AClientLevelNeverLoads) {
    TestLevel client(true);
    TestDimension clientDimension(client, 0);
    MainChunkSource chain(std::make_unique<EmptyChunkSource>(&client, &clientDimension));
    LevelChunk* chunk = chain.getOrLoadChunk({0, 0}, LoadMode::Deferred);
    ASSERT_NE(chunk, nullptr);
    // A count of 1 shows that no job took a reference: the chunk is created but no load is queued
    // for it.
    EXPECT_EQ(chain.getStoredChunks().at({0, 0}).refCount, 1);
    WorkerPool::instance()->processMainThread();
    EXPECT_EQ(chunk->getState(), ChunkState::Unloaded);
    chain.releaseChunk(*chunk);
}

TEST_F(ChunkSourceLoadingTest, JobPrioritiesFollowTheNearestPlayerAndAlwaysFit) {
    // A priority is the distance in blocks plus the offset passed in, limited to this value. For
    // the player at (100, 0, 0) that is 100 + 16 = 116 and 100 + 32 = 132.
    constexpr int32_t kFarthest = INT32_MAX - 1;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::vector<Vec3> players;
        int32_t load;
        int32_t postProcess;
    };
    // (30, 0, 40) is 50 blocks away, giving 66 and 82; the far player stands first in that list,
    // so simply taking the first one would fail. 1e30 and NaN have no int32_t value, and
    // converting them would be undefined behaviour, so both must end at the limit, as must the
    // distance used when there is no player.
    const std::vector<Case> cases = {
        {{}, kFarthest, kFarthest}, // no player: the distance is ~1.8e19
        {{{100.0f, 0.0f, 0.0f}}, 116, 132},
        {{{1e30f, 0.0f, 0.0f}, {30.0f, 0.0f, 40.0f}}, 66, 82}, // the nearest counts
        {{{1e30f, 0.0f, 0.0f}}, kFarthest, kFarthest},
        {{{nan, 0.0f, 0.0f}}, kFarthest, kFarthest},
    };
    LevelChunk chunk(level, dimension, {0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.load);
        level.players.clear();
        for (const Vec3& pos : c.players) {
            level.players.push_back(TestPlayer::make(level, "p", 1));
            level.players.back()->pos = pos;
        }
        EXPECT_EQ(cache->_jobPriority(chunk, 16), c.load);
        EXPECT_EQ(cache->_jobPriority(chunk, 32), c.postProcess);
    }
    level.players.clear();
}
