/*
 * Checks the client's chunk source, which keeps received chunks nobody has asked for apart from
 * live ones with a reference count. A request moves a waiting chunk to the live ones, and data for
 * a live chunk is filled in place. Tests call getOrCreateStoredChunk where arriving data would,
 * then look at both maps.
 */
#include "world/level/chunk/NetworkChunkSource.h"

#include "support/ChunkChainTest.h"
#include "support/TestLevel.h"
#include "world/level/chunk/WorldLimitChunkSource.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class NetworkChunkSourceTest : public ChunkChainTest {
protected:
    // The source works on a client level of its own, separate from the level the base fixture
    // provides.
    NetworkChunkSourceTest() : client(true), clientDimension(client, 0) {
        network = std::make_unique<NetworkChunkSource>(&client, &clientDimension);
    }

    TestLevel client;
    TestDimension clientDimension;
    std::unique_ptr<NetworkChunkSource> network;
};

} // namespace

TEST_F(NetworkChunkSourceTest, ARequestWithoutLoadingForAChunkNeitherLiveNorReceivedIsNull) {
    EXPECT_EQ(network->requestChunk({0, 0}, LoadMode::None), nullptr);
    EXPECT_TRUE(network->liveChunks.empty());
}

TEST_F(NetworkChunkSourceTest, DataForAnUnrequestedChunkWaitsAndArrivingAgainReplacesIt) {
    const int32_t before = chunksInUse();
    LevelChunk* first = network->getOrCreateStoredChunk({3, 4});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getState(), ChunkState::Unloaded);
    EXPECT_EQ(network->getExistingChunk({3, 4}), nullptr); // not live yet
    LevelChunk* second = network->getOrCreateStoredChunk({3, 4});
    // The first chunk is already destroyed here, so its address may be compared but not followed.
    EXPECT_NE(second, first);
    EXPECT_EQ(network->receivedChunks.size(), 1u);
    EXPECT_EQ(chunksInUse(), before + 1); // the first one is gone

    // The first request takes the received chunk; the last release destroys it.
    EXPECT_EQ(network->requestChunk({3, 4}, LoadMode::None), second);
    EXPECT_TRUE(network->receivedChunks.empty());
    EXPECT_EQ(network->requestChunk({3, 4}, LoadMode::Deferred), second);
    EXPECT_EQ(network->liveChunks.at({3, 4}).refCount, 2);
    EXPECT_EQ(network->getOrCreateStoredChunk({3, 4}), second); // live: filled in place
    client.readyChunks[{3, 4}] = second;
    // Two requests raised the count to 2, so this release brings it to 1 and the next one to 0,
    // where the chunk is destroyed.
    EXPECT_FALSE(network->releaseChunk(*second));
    EXPECT_TRUE(network->releaseChunk(*second));
    EXPECT_FALSE(client.readyChunks.contains({3, 4})); // the level forgot it first
    EXPECT_EQ(chunksInUse(), before);
    // With the live chunk gone, this call makes a fresh one that waits as received; having no
    // references, it cannot be released.
    EXPECT_FALSE(network->releaseChunk(*network->getOrCreateStoredChunk({3, 4}))); // received, not live
}

TEST_F(NetworkChunkSourceTest, AChunkAskedForBeforeItsDataIsMadeLiveAndFilledWhenTheDataComes) {
    LevelChunk* asked = network->getOrLoadChunk({-2, 7}, LoadMode::Deferred);
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(network->liveChunks.at({-2, 7}).refCount, 1); // a client queues no load
    EXPECT_EQ(network->getOrCreateStoredChunk({-2, 7}), asked);
    EXPECT_TRUE(network->receivedChunks.empty());
    network->releaseChunk(*asked);
}

TEST_F(NetworkChunkSourceTest, DataIsReadThroughTheChainTopSoALimitAnswersFirst) {
    auto owned = std::make_unique<NetworkChunkSource>(&client, &clientDimension);
    // Taken before the limit becomes the owner, so the test can still reach the source at the
    // bottom of the chain.
    NetworkChunkSource& root = *owned;
    WorldLimitChunkSource limit(std::move(owned), {0, 0, 0});
    // The limit holds its 256 chunks live; data for them fills those.
    LevelChunk* inside = root.getOrCreateStoredChunk(limit, {2, 2});
    EXPECT_EQ(inside, root.getExistingChunk({2, 2}));
    // Chunk x 20 lies outside the limit's 16 by 16 area, so the shared border chunk answers and
    // nothing is stored as received.
    EXPECT_EQ(root.getOrCreateStoredChunk(limit, {20, 2}), limit.borderChunk.get());
    EXPECT_TRUE(root.receivedChunks.empty());
}

TEST_F(NetworkChunkSourceTest, ReceivedChunksNobodyAskedForAreCapped) {
    // Fills x from 0 up to one below the cap, so x -1 is certain to be a new position.
    for (int32_t i = 0; i < static_cast<int32_t>(NetworkChunkSource::kMaxReceivedChunks); ++i) {
        ASSERT_NE(network->getOrCreateStoredChunk({i, 0}), nullptr);
    }
    EXPECT_EQ(network->getOrCreateStoredChunk({-1, 0}), nullptr) << "a new position past the cap";
    EXPECT_NE(network->getOrCreateStoredChunk({5, 0}), nullptr) << "one already waiting is replaced";
    EXPECT_EQ(network->receivedChunks.size(), NetworkChunkSource::kMaxReceivedChunks);
    // The request moves this chunk to the live ones, leaving the received ones one below the cap.
    ASSERT_NE(network->requestChunk({7, 0}, LoadMode::None), nullptr);
    EXPECT_NE(network->getOrCreateStoredChunk({-1, 0}), nullptr) << "a request made room";
}
