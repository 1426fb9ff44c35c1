/*
 * Checks the cache at the head of a chunk chain, which counts references to each chunk and offers
 * it to the storage below on the last release. The fixture puts a recording storage over an empty
 * source, so tests can see what was offered and choose whether it is kept.
 */
#include "world/level/chunk/MainChunkSource.h"

#include "support/ChunkChainTest.h"
#include "support/RecordingChunkStorage.h"
#include "world/level/chunk/EmptyChunkSource.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class MainChunkSourceTest : public ChunkChainTest {
protected:
    MainChunkSourceTest() {
        auto recording =
            std::make_unique<RecordingChunkStorage>(std::make_unique<EmptyChunkSource>(&level, &dimension));
        // Taken before the cache becomes the owner, so it must not be used once the cache is
        // destroyed.
        storage = recording.get();
        cache = std::make_unique<MainChunkSource>(std::move(recording));
    }

    // Throws for a position that is not cached, so a wrong position fails the test instead of
    // reading as zero.
    int32_t refCount(const ChunkPos& pos) { return cache->getStoredChunks().at(pos).refCount; }

    RecordingChunkStorage* storage;
    std::unique_ptr<MainChunkSource> cache;
};

} // namespace

TEST_F(MainChunkSourceTest, RequestWithoutLoadingOnAnEmptyCacheGivesNullAndEntersNothing) {
    EXPECT_EQ(cache->requestChunk({0, 0}, LoadMode::None), nullptr);
    EXPECT_TRUE(cache->getStoredChunks().empty());
}

TEST_F(MainChunkSourceTest, TwoRequestsShareOneChunkAndOnlyTheSecondReleaseHandsItDown) {
    LevelChunk* first = cache->requestChunk({3, -4}, LoadMode::Deferred);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getState(), ChunkState::Unloaded);
    // LoadMode::None forbids loading, not finding: a cached chunk is returned and the request
    // still counts as a reference.
    EXPECT_EQ(cache->requestChunk({3, -4}, LoadMode::None), first);
    EXPECT_EQ(refCount({3, -4}), 2);
    EXPECT_EQ(cache->getExistingChunk({3, -4}), first);
    level.readyChunks[first->position] = first;

    EXPECT_FALSE(cache->releaseChunk(*first));
    EXPECT_EQ(storage->offered, 0);
    EXPECT_TRUE(level.readyChunks.contains({3, -4}));

    // Makes the storage take the chunk over, so the pointer may still be compared after the
    // release.
    storage->keep = true;
    EXPECT_TRUE(cache->releaseChunk(*first));
    EXPECT_EQ(storage->offered, 1);
    EXPECT_FALSE(level.readyChunks.contains({3, -4})); // the level was told
    EXPECT_EQ(cache->getExistingChunk({3, -4}), nullptr);
    ASSERT_EQ(storage->kept.size(), 1u);
    EXPECT_EQ(storage->kept.front().get(), first); // handed down, not copied
}

TEST_F(MainChunkSourceTest, AChunkTheStorageLeavesIsDestroyed) {
    const int32_t before = chunksInUse();
    LevelChunk* chunk = cache->requestChunk({0, 0}, LoadMode::Deferred);
    EXPECT_EQ(chunksInUse(), before + 1);
    // With keep left unset the storage does not take the chunk, and the cache that owns it
    // destroys it.
    EXPECT_TRUE(cache->releaseChunk(*chunk));
    EXPECT_EQ(chunksInUse(), before);
}

TEST_F(MainChunkSourceTest, ReleasingAChunkTheCacheDoesNotHoldChangesNothing) {
    LevelChunk* cached = cache->requestChunk({1, 1}, LoadMode::Deferred);
    LevelChunk stranger(level, dimension, {2, 2});
    // Same position as the cached chunk but another object: release must compare the object, not
    // just the position.
    LevelChunk twin(level, dimension, {1, 1});
    EXPECT_FALSE(cache->releaseChunk(stranger));
    EXPECT_FALSE(cache->releaseChunk(twin));
    EXPECT_EQ(refCount({1, 1}), 1);
    EXPECT_EQ(cache->getExistingChunk({1, 1}), cached);
}

TEST_F(MainChunkSourceTest, ADiscardedChunkHandedBackIsCachedWithOneReference) {
    auto chunk = std::make_unique<LevelChunk>(level, dimension, ChunkPos(5, 5));
    LevelChunk* raw = chunk.get();
    cache->acquireDiscarded(chunk);
    EXPECT_EQ(chunk, nullptr);
    EXPECT_EQ(cache->getExistingChunk({5, 5}), raw);
    EXPECT_EQ(refCount({5, 5}), 1);

    // The cached chunk itself: one more reference, nothing destroyed.
    std::unique_ptr<LevelChunk> again(raw);
    cache->acquireDiscarded(again);
    EXPECT_EQ(again, nullptr);
    EXPECT_EQ(refCount({5, 5}), 2);
}

TEST_F(MainChunkSourceTest, DestroyingTheCacheDestroysWhatItHolds) {
    const int32_t before = chunksInUse();
    cache->requestChunk({0, 0}, LoadMode::Deferred);
    cache->requestChunk({0, 1}, LoadMode::Deferred);
    EXPECT_EQ(chunksInUse(), before + 2);
    cache.reset();
    EXPECT_EQ(chunksInUse(), before);
}
