/*
 * Runs the chunk renderer against real worker threads and checks its bookkeeping rather than its
 * picture. A seeded world of stone, caves and trees is lit and handed to the renderer, then 150
 * frames each set up the view, dirty six positions and run the main thread's share of the finished
 * work. The limits on builders are checked in each frame, and leaving the level must bring them
 * down to zero before the pool shuts down.
 */
#include "client/renderer/LevelRenderer.h"

#include "Core/Threading/WorkerPool.h"
#include "support/RenderChunkWorld.h"
#include "util/Random.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

namespace {

// Eight streaming workers build the chunks of a mixed world while the frame
// thread keeps dirtying them (cancelling builds in flight), changes the
// dimension once with builds out, and leaves the level with builds out.
TEST(RenderChunkStressTest, EightWorkersBuildWhileTheFrameCancelsAndLeaves) {
    // Nine workers are asked for and eight of them are streaming ones, which the next line makes
    // sure of because poolSize counts on it.
    WorkerPool::init(9);
    ASSERT_EQ(WorkerPool::instance()->getWorkers(WorkerRole::Streaming).size(), 8u);
    const size_t poolSize = 8 * LevelRenderer::kBuildersPerWorker;
    {
        RenderChunkWorld world(3);
        Random random(42);
        world.fill(TilePos(-48, 0, -48), TilePos(63, 30, 63), Tile::stone);
        world.fill(TilePos(-48, 31, -48), TilePos(63, 31, 63), Tile::grass);
        for (int i = 0; i < 400; ++i) {
            const TilePos p(static_cast<int>(random.nextInt(112)) - 48,
                            static_cast<int>(random.nextInt(30)) + 1,
                            static_cast<int>(random.nextInt(112)) - 48);
            // Clears a box of 3 by 3 by 3, so the stone has inner faces to build.
            world.fill(p, TilePos(p.x + 2, p.y + 2, p.z + 2), nullptr);
        }
        for (int i = 0; i < 40; ++i) {
            const TilePos p(static_cast<int>(random.nextInt(100)) - 44, 32,
                            static_cast<int>(random.nextInt(100)) - 44);
            world.fill(TilePos(p.x, p.y, p.z), TilePos(p.x, p.y + 4, p.z), Tile::log);
            world.fill(TilePos(p.x - 2, p.y + 3, p.z - 2), TilePos(p.x + 2, p.y + 6, p.z + 2), Tile::leaves);
            world.fill(TilePos(p.x + 3, p.y, p.z), TilePos(p.x + 3, p.y, p.z), Tile::glass);
            world.fill(TilePos(p.x - 3, p.y, p.z), TilePos(p.x - 3, p.y, p.z), Tile::torch);
        }
        world.placePlayer(Vec3(8.5f, 34.0f, 8.5f));
        world.lit();

        TestLevelRenderer renderer(world);
        renderer.setLevel(&world.world.level);
        const Frustum frustum = everythingVisible(Vec3(8.5f, 34.0f, 8.5f));
        int32_t builtSeen = 0;
        for (int frame = 0; frame < 150; ++frame) {
            renderer.setupFrame(frustum, 1.0f);
            for (int i = 0; i < 6; ++i) {
                const TilePos p(static_cast<int>(random.nextInt(96)) - 40,
                                static_cast<int>(random.nextInt(48)),
                                static_cast<int>(random.nextInt(96)) - 40);
                renderer.setDirty(p, p, false, static_cast<int>(random.nextInt(2)) == 0);
            }
            WorkerPool::instance()->processMainThread();
            if (frame == 75) {
                renderer.onDimensionChanged(&world.world.dimension, world.region.get(), true);
            }
            // Builders out and builders at rest together may reach twice the pool size, but those
            // at rest may not exceed it. The dimension change comes before this check, so its
            // frame is held to the same limits.
            EXPECT_LE(renderer.getPooledBuilders() + renderer.getBuildsInFlight(), 2 * poolSize);
            EXPECT_LE(renderer.getPooledBuilders(), poolSize);
            for (RenderChunkHandle& cell : renderer.grid.cells) {
                // Adds up over the frames: a cell that stays built for ten frames counts ten
                // times. The sum only shows that some builds got through the cancelling.
                builtSeen += cell && cell->getState() == RenderChunk::Built ? 1 : 0;
            }
        }
        EXPECT_GT(builtSeen, 0);
        // Both counts are read right after this call, so it may not return with a build still out.
        renderer.setLevel(nullptr);
        EXPECT_EQ(renderer.getBuildsInFlight(), 0u);
        EXPECT_EQ(renderer.getPooledBuilders(), 0u);
    }
    // The scope above has ended, so the renderer and the world are gone before the workers are.
    WorkerPool::shutdown();
}

} // namespace
