#pragma once

#include "Core/Memory/PoolAllocator.h"
#include "Core/Threading/WorkerPool.h"
#include "support/ChunkNeighborhood.h"
#include "support/MemoryLevelStorage.h"
#include "support/PumpUntil.h"
#include "support/RecordingPacketSender.h"
#include "support/TestLevel.h"
#include "support/TestPlayer.h"
#include "world/level/ServerLevel.h"
#include "world/level/TileSource.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/chunk/PlayerChunkSource.h"
#include "world/level/dimension/Dimension.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <source_location>
#include <string>

// A hosted world in memory: a ServerLevel over a MemoryLevelStorage with a
// recording packet sender, and a process-wide pool of one worker, so that
// chunk jobs and the level's jobs run in order of queueing when the main
// thread's share runs. The level is destroyed before the pool.
class HostLevelTest : public testing::Test {
protected:
    void SetUp() override {
        ChunkNeighborhood::registerAll();
        WorkerPool::init(1);
    }
    void TearDown() override {
        level.reset();
        WorkerPool::shutdown();
    }

    // Opens (or reopens) the world.
    ServerLevel& open(const LevelSettings& settings = LevelSettings()) {
        level.reset();
        auto opened = std::make_unique<MemoryLevelStorage>(world);
        storage = opened.get();
        level = std::make_unique<ServerLevel>(sounds, std::move(opened), "World", settings);
        level->packetSender = &sender;
        return *level;
    }

    // A player at `feet` in a dimension, its region loading around it.
    // A view radius of 32 (a region of 64) readies 16 tiles around.
    TestPlayer& join(const std::string& name, uint64_t guid, const Vec3& feet, int32_t dimension = 0,
                     int32_t viewRadius = 32) {
        auto player = TestPlayer::make(*level, name, guid);
        player->dimensionId = dimension;
        player->viewRadius = viewRadius;
        player->setPos(feet);
        TestPlayer& added = static_cast<TestPlayer&>(level->addPlayer(std::move(player)));
        added.prepareRegion(level->createDimension(dimension)->getChunkSource());
        return added;
    }

    // Runs the main thread's share (the chunk jobs and the level's jobs)
    // until done() holds; fails the test at a deadline.
    template <typename Done>
    static void pumpUntil(Done done, const std::source_location& where = std::source_location::current()) {
        ::pumpUntil(done, where);
    }
    static void runJobs() { WorkerPool::instance()->processMainThread(); }

    // Every chunk within `tiles` of the player is ready in its region (the
    // outer ring of a view is only generated: its neighbours are not
    // loaded, so it is never decorated).
    static bool readyAround(const Player& player, int32_t tiles = 16) {
        const TilePos at(player.getPos());
        return player.region != nullptr && player.region->hasChunksAt(at.x, at.y, at.z, tiles);
    }

    // Chunks alive anywhere in the process.
    static int32_t chunksInUse() {
        PoolAllocator& pool = LevelChunk::getPool();
        pool.purge();
        return pool.getStats().second;
    }

    MemoryWorld world;
    MemoryLevelStorage* storage = nullptr; // owned by the level
    RecordingSoundPlayer sounds;
    RecordingPacketSender sender;
    std::unique_ptr<ServerLevel> level;
};
