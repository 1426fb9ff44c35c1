#include "client/renderer/LevelRenderer.h"

#include "Core/Threading/WorkerPool.h"
#include "client/renderer/ChunkBuilder.h"
#include "support/GLTestEnvironment.h"
#include "support/RenderChunkWorld.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// A level renderer over a 7 by 7 chunk world with one streaming worker;
// the meshes go to a headless GL device, so that built chunks hold
// geometry.
class LevelRendererTest : public GLTestEnvironment {
protected:
    void SetUp() override {
        GLTestEnvironment::SetUp();
        WorkerPool::init(2);
    }
    void TearDown() override {
        renderer.reset();
        world.reset();
        WorkerPool::shutdown();
        GLTestEnvironment::TearDown();
    }

    // Stone below `stoneTop` everywhere, the player at `camera`, then the
    // renderer on the level.
    void start(int stoneTop, const Vec3& camera) {
        world = std::make_unique<RenderChunkWorld>(3);
        if (stoneTop > 0) {
            world->fill(TilePos(-48, 0, -48), TilePos(63, stoneTop - 1, 63), Tile::stone);
        }
        world->placePlayer(camera);
        renderer = std::make_unique<TestLevelRenderer>(*world);
    }
    void enter() {
        world->lit();
        renderer->setLevel(&world->world.level);
    }

    // Frames until the builds came back.
    void settle(int frames = 12) {
        for (int i = 0; i < frames; ++i) {
            frame();
            for (BackgroundWorker* worker : WorkerPool::instance()->getWorkers(WorkerRole::Streaming)) {
                worker->sync();
            }
        }
        frame();
    }
    void frame() { renderer->setupFrame(everythingVisible(renderer->cameraPosition), 1.0f); }

    RenderChunk* chunkAt(const TilePos& pos) {
        RenderChunkHandle* cell = renderer->grid.getCell(pos);
        return cell != nullptr ? cell->get() : nullptr;
    }
    bool visible(const TilePos& pos) {
        RenderChunk* chunk = chunkAt(pos);
        return chunk != nullptr && chunk->visible && chunk->visitStamp == renderer->frameCount;
    }

    std::unique_ptr<RenderChunkWorld> world;
    std::unique_ptr<TestLevelRenderer> renderer;
};

TEST_F(LevelRendererTest, TheWalkBuildsWhatItReachesAndSkipsTheRest) {
    start(32, Vec3(8.5f, 40.0f, 8.5f));
    enter();
    EXPECT_EQ(renderer->getPooledBuilders(), LevelRenderer::kBuildersPerWorker);
    frame();
    // Air only: empty at once, without a build.
    ASSERT_NE(chunkAt(TilePos(0, 32, 0)), nullptr);
    EXPECT_EQ(chunkAt(TilePos(0, 32, 0))->getState(), RenderChunk::Empty);
    EXPECT_EQ(chunkAt(TilePos(0, 32, 0))->builder, nullptr);
    // The stone below is queued.
    // The stone below is out on the worker until its completion runs.
    EXPECT_EQ(chunkAt(TilePos(0, 16, 0))->getState(), RenderChunk::Building);

    EXPECT_EQ(renderer->getMeshesBuilt(), 0u);

    settle();
    EXPECT_EQ(chunkAt(TilePos(0, 16, 0))->getState(), RenderChunk::Built);
    EXPECT_EQ(renderer->getBuildsInFlight(), 0u);
    EXPECT_GE(renderer->getMeshesBuilt(), 1u);
    EXPECT_EQ(renderer->getPooledBuilders(), LevelRenderer::kBuildersPerWorker);
    // The last loaded column's chunks read an unloaded one: they stay dirty.
    EXPECT_EQ(chunkAt(TilePos(32, 32, 0))->getState(), RenderChunk::Empty);
    ASSERT_NE(chunkAt(TilePos(48, 32, 0)), nullptr);
    EXPECT_EQ(chunkAt(TilePos(48, 32, 0))->getState(), RenderChunk::Dirty);
    EXPECT_TRUE(visible(TilePos(48, 32, 0)));
    // Beyond the loaded columns no chunk is made.
    EXPECT_EQ(chunkAt(TilePos(64, 32, 0)), nullptr);
}

TEST_F(LevelRendererTest, SealedRoomsHideWhatLiesBehindTheirWalls) {
    struct Case {
        const char* name;
        bool tunnel;
        bool secondVisible;
    };
    for (const Case& c : {Case{"sealed", false, false}, Case{"tunnel east", true, true}}) {
        start(64, Vec3(8.5f, 24.5f, 8.5f));
        world->fill(TilePos(4, 20, 4), TilePos(11, 27, 11), nullptr);
        if (c.tunnel) {
            // Ending short of the world's edge, where sky light would come in.
            world->fill(TilePos(4, 24, 8), TilePos(59, 24, 8), nullptr);
        }
        enter();
        settle();
        EXPECT_TRUE(visible(TilePos(16, 16, 0))) << c.name << ": the camera's chunk opens every face";
        EXPECT_EQ(visible(TilePos(32, 16, 0)), c.secondVisible) << c.name;
        // Dark steps cost 4 each: the third chunk east is past the limit of 9.
        EXPECT_EQ(renderer->maxCullingSteps, 9);
        EXPECT_FALSE(visible(TilePos(48, 16, 0))) << c.name;
        EXPECT_FALSE(visible(TilePos(0, 16, 32))) << c.name;
        renderer.reset();
        world.reset();
    }
}

TEST_F(LevelRendererTest, UrgentChunksBuildOnTheFrameThread) {
    start(32, Vec3(8.5f, 40.0f, 8.5f));
    enter();
    settle();
    RenderChunk* stone = chunkAt(TilePos(0, 16, 0));
    ASSERT_EQ(stone->getState(), RenderChunk::Built);

    // An immediate change of a visible chunk: built within the next frame.
    renderer->onTileChanged(*world->region, TilePos(8, 31, 8), FullTile(0), FullTile(Tile::stone->id), 8 | 2);
    EXPECT_EQ(stone->getState(), RenderChunk::Dirty);
    EXPECT_TRUE(stone->urgent);
    const uint64_t built = renderer->getMeshesBuilt();
    frame();
    // The chunk and the one above, whose edge the change touches.
    EXPECT_EQ(renderer->getMeshesBuilt(), built + 2);
    EXPECT_NE(stone->getState(), RenderChunk::Dirty);
    EXPECT_NE(stone->getState(), RenderChunk::Building);
    EXPECT_FALSE(stone->urgent);
    EXPECT_EQ(renderer->getBuildsInFlight(), 0u);

    // Not immediate: a worker's build.
    renderer->onTileChanged(*world->region, TilePos(8, 31, 8), FullTile(Tile::stone->id), FullTile(0), 2);
    EXPECT_FALSE(stone->urgent);
    frame();
    EXPECT_EQ(stone->getState(), RenderChunk::Building);
    EXPECT_GE(renderer->getBuildsInFlight(), 1u);
    // A cancelled build installs nothing; the build after it counts. The
    // air above is made empty without a build.
    renderer->onTileChanged(*world->region, TilePos(8, 31, 8), FullTile(0), FullTile(Tile::stone->id), 2);
    EXPECT_EQ(stone->getState(), RenderChunk::Cancelled);
    settle();
    EXPECT_EQ(stone->getState(), RenderChunk::Built);
    EXPECT_EQ(renderer->getMeshesBuilt(), built + 3);
}

TEST_F(LevelRendererTest, ACameraAboveTheWorldEntersThroughTheTopLayer) {
    start(32, Vec3(8.5f, 200.0f, 8.5f));
    enter();
    frame();
    ASSERT_NE(chunkAt(TilePos(0, 112, 0)), nullptr);
    EXPECT_TRUE(visible(TilePos(0, 112, 0)));
    EXPECT_EQ(chunkAt(TilePos(0, 112, 0))->entryFace, 1);
    EXPECT_TRUE(visible(TilePos(32, 112, -16)));
}

TEST_F(LevelRendererTest, TheRenderDistanceSetsTheGridAndTheWalkLimit) {
    start(0, Vec3(8.5f, 64.0f, 8.5f));
    enter();
    struct Case {
        int32_t distance;
        int32_t steps;
        int32_t cellsAcross;
    };
    // A hand-edited distance is kept as the option, the grid is clamped.
    for (const Case& c : {Case{64, 9, 9}, Case{352, 48, 45}, Case{2147483647, 48, 45}, Case{-5, 0, 1}}) {
        renderer->options.renderDistance = c.distance;
        frame();
        EXPECT_EQ(renderer->renderDistance, c.distance);
        EXPECT_EQ(renderer->maxCullingSteps, c.steps) << c.distance;
        EXPECT_EQ(renderer->grid.bounds.dim.x, c.cellsAcross) << c.distance;
    }
}

TEST_F(LevelRendererTest, BuildersNeverOutliveTheirLevelOrDimension) {
    start(32, Vec3(8.5f, 40.0f, 8.5f));
    enter();
    BackgroundWorker& worker = *WorkerPool::instance()->getWorkers(WorkerRole::Streaming)[0];

    // Builds held up on a paused worker when the dimension changes: the
    // pool is made anew, and the old builders are deleted when they return.
    worker.pause();
    frame();
    const size_t inFlight = renderer->getBuildsInFlight();
    ASSERT_GT(inFlight, 0u);
    renderer->onDimensionChanged(&world->world.dimension, world->region.get(), true);
    EXPECT_EQ(renderer->getBuildsInFlight(), inFlight);
    EXPECT_EQ(renderer->getPooledBuilders(), LevelRenderer::kBuildersPerWorker);
    worker.resume();
    worker.sync();
    EXPECT_EQ(renderer->getBuildsInFlight(), 0u);
    EXPECT_EQ(renderer->getPooledBuilders(), LevelRenderer::kBuildersPerWorker);

    // Leaving the level waits for the builds in flight.
    frame();
    ASSERT_GT(renderer->getBuildsInFlight(), 0u);
    renderer->setLevel(nullptr);
    EXPECT_EQ(renderer->getBuildsInFlight(), 0u);
    EXPECT_EQ(renderer->getPooledBuilders(), 0u);
    EXPECT_TRUE(renderer->grid.isEmpty());
    EXPECT_EQ(std::count(world->world.level.listeners.begin(), world->world.level.listeners.end(),
                         static_cast<LevelListener*>(renderer.get())),
              0);
}

} // namespace
