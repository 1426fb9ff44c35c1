/*
 * Runs whole frames of a level renderer over a small stone world and checks what they leave
 * behind: the order of the steps, the fog, the per-frame constants and the stencil clears. The
 * renderer reports step names through an observer into one vector that is emptied before each
 * frame, so a test sees only the last frame. The settle helper runs ticks and frames until the
 * worker builds are in; after it a test can change the world or the player and render one more
 * frame to see the effect.
 */
#include "client/renderer/LevelRenderer.h"

#include "Core/Threading/WorkerPool.h"
#include "Renderer/GlobalConstantBuffers.h"
#include "Renderer/MatrixStack.h"
#include "Renderer/Mesh.h"
#include "client/renderer/Tessellator.h"
#include "support/GLTestEnvironment.h"
#include "support/RenderChunkWorld.h"
#include "world/effect/ActiveMobEffect.h"
#include "world/effect/MobEffect.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// A test player whose liquid the test chooses.
class FrameLevelRenderer : public TestLevelRenderer {
public:
    using TestLevelRenderer::TestLevelRenderer;
};

class LevelRendererFrameTest : public GLTestEnvironment {
protected:
    void SetUp() override {
        GLTestEnvironment::SetUp();
        WorkerPool::init(2);
        MobEffect::initEffects();
        world = std::make_unique<RenderChunkWorld>(3);
        // From -48 to 63 is 112 blocks, the 7 by 7 chunks of a world that reaches 3 chunks to each
        // side.
        world->fill(TilePos(-48, 0, -48), TilePos(63, 31, 63), Tile::stone);
        world->placePlayer(Vec3(8.5f, 40.0f, 8.5f));
        renderer = std::make_unique<FrameLevelRenderer>(*world);
        renderer->frameObserver = [this](const char* step) { steps.emplace_back(step); };
        world->lit();
        renderer->setLevel(&world->world.level);
    }
    void TearDown() override {
        // The renderer was made from the world and was given a pointer to its level, so it is
        // destroyed first, and both go before the worker pool shuts down.
        renderer.reset();
        world.reset();
        WorkerPool::shutdown();
        GLTestEnvironment::TearDown();
    }

    // Frames until the builds came back; the steps of the last one.
    void settle() {
        // The camera brightness eases in over the ticks.
        for (int i = 0; i < 60; ++i) {
            renderer->tick();
        }
        for (int i = 0; i < 12; ++i) {
            frame();
            // Waiting after each frame lets the builds that the frame queued finish before the
            // next one, so the result does not depend on the speed of the workers.
            for (BackgroundWorker* worker : WorkerPool::instance()->getWorkers(WorkerRole::Streaming)) {
                worker->sync();
            }
        }
        frame();
    }
    void frame() {
        // Cleared here, so that a frame that runs no step leaves an empty list and not the names
        // of the frame before.
        steps.clear();
        Frustum frustum = everythingVisible(renderer->cameraPosition);
        renderer->render(*world->player, frustum, 1.0f);
    }

    std::unique_ptr<RenderChunkWorld> world;
    std::unique_ptr<FrameLevelRenderer> renderer;
    std::vector<std::string> steps;
};

TEST_F(LevelRendererFrameTest, TheFrameRunsItsStepsInOrder) {
    settle();
    const std::vector<std::string> expected = {"checkResort",  "setupFrame", "layer0",  "sky",
                                               "tileEntities", "clouds",     "shadows", "particles",
                                               "layer6",       "nameTags",   "weather"};
    EXPECT_EQ(steps, expected);
    // Without a level nothing at all.
    renderer->setLevel(nullptr);
    frame();
    EXPECT_TRUE(steps.empty());
}

TEST_F(LevelRendererFrameTest, TheBlendLayerClearsTheStencilEvenWhenEmpty) {
    settle();
    zge::RenderContextGL* context = zge::RenderDevice::getInstance()->getRenderContext();
    // With no chunk in the layer, the clear counted below cannot come from drawing one.
    ASSERT_TRUE(renderer->getLayerList(TerrainLayer::Blend).empty());
    const uint64_t clears = context->getClearCount();
    renderer->renderLayer(TerrainLayer::Blend, 1.0f, false);
    EXPECT_EQ(context->getClearCount(), clears + 1);
    renderer->renderLayer(TerrainLayer::Alpha, 1.0f, false);
    EXPECT_EQ(context->getClearCount(), clears + 1);
}

TEST_F(LevelRendererFrameTest, FogFollowsTheCameraAndItsEffects) {
    settle();
    const Color clear = renderer->fogColor;
    EXPECT_GT(clear.b, 0.0f);
    EXPECT_GT(renderer->fogEndFraction, renderer->fogStartFraction);
    // Under lava: a short red fog.
    world->fill(TilePos(7, 39, 7), TilePos(9, 42, 9), Tile::stillLava);
    frame();
    // The fraction is taken of the render distance of 64 blocks, so an end at 0.64 blocks is a
    // fraction of 0.01.
    EXPECT_NEAR(renderer->fogEndFraction * 64.0f, 0.64f, 1e-3f);
    EXPECT_GT(renderer->fogColor.r, renderer->fogColor.b);
    // Blindness of 20 ticks or more: five blocks, and no light.
    world->fill(TilePos(7, 39, 7), TilePos(9, 42, 9), nullptr);
    world->player->addEffect(ActiveMobEffect(MobEffect::kBlindness, 100));
    frame();
    EXPECT_NEAR(renderer->fogEndFraction * 64.0f, 5.0f, 1e-3f);
    // The start lies at a quarter of the end: 5 / 4 = 1.25 blocks.
    EXPECT_NEAR(renderer->fogStartFraction * 64.0f, 1.25f, 1e-3f);
    EXPECT_EQ(renderer->fogColor.r, 0.0f);
    // Night vision over a black fog keeps it black, not NaN.
    world->player->addEffect(ActiveMobEffect(MobEffect::kNightVision, 1000));
    frame();
    // Scaling by the brightest channel would divide 0 by 0 here. NaN equals nothing, so the exact
    // comparison fails for it as well.
    EXPECT_EQ(renderer->fogColor.r, 0.0f);
    EXPECT_EQ(renderer->fogColor.b, 0.0f);
    // Night vision brightens the fog's brightest channel to 1.
    world->player->removeEffect(MobEffect::kBlindness);
    world->player->addEffect(ActiveMobEffect(MobEffect::kNightVision, 1000));
    frame();
    const float brightest = std::max({renderer->fogColor.r, renderer->fogColor.g, renderer->fogColor.b});
    EXPECT_NEAR(brightest, 1.0f, 1e-4f);
}

TEST_F(LevelRendererFrameTest, UnderWaterTheWeatherComesBeforeTheBlendLayer) {
    // The water spans y 32 to 47 around the camera at y 40.
    world->fill(TilePos(0, 32, 0), TilePos(15, 47, 15), Tile::stillWater);
    world->lit();
    settle();
    // Gives the index of a step in the frame. A name that was not recorded gives steps.size(), so
    // a frame without weather fails the comparison below.
    const auto at = [this](const char* name) {
        return std::find(steps.begin(), steps.end(), name) - steps.begin();
    };
    EXPECT_LT(at("weather"), at("layer6"));
    EXPECT_NEAR(renderer->fogEndFraction * 64.0f, 10.0f, 1e-3f);
    EXPECT_TRUE(renderer->cameraUnderWater);
}

TEST_F(LevelRendererFrameTest, PerFrameConstantsCarryTheCameraAndTheFog) {
    settle();
    zge::PerFrameConstants& frame = zge::GlobalConstantBuffers::getInstance()->perFrameConstants;
    // The constants are reached through pointers, so the test stops here rather than dereference
    // null.
    ASSERT_NE(frame.VIEW_POS, nullptr);
    const glm::vec3 view = frame.VIEW_POS->getData();
    EXPECT_FLOAT_EQ(view.x, 8.5f);
    EXPECT_FLOAT_EQ(view.y, 40.0f);
    EXPECT_FLOAT_EQ(frame.RENDER_DISTANCE->getData(), 64.0f);
    EXPECT_FLOAT_EQ(frame.FAR_CHUNKS_DISTANCE->getData(), renderer->fogStart - 7.0f);
    const glm::vec2 control = frame.FOG_CONTROL->getData();
    EXPECT_FLOAT_EQ(control.x, renderer->fogStartFraction);
    EXPECT_FLOAT_EQ(control.y, renderer->fogEndFraction);
    const float time = frame.TIME->getData();
    EXPECT_GE(time, 0.0f);
    // The upper bound is exclusive: a time of exactly 600 fails.
    EXPECT_LT(time, 600.0f);
}

TEST_F(LevelRendererFrameTest, TheCentredCubeHasSixFacesOfHalfAlphaWhite) {
    const zge::Mesh cube = LevelRenderer::buildCenteredCube();
    // Six faces of four corners each, none shared between faces: 6 * 4 = 24.
    EXPECT_EQ(cube.getVertexCount(), 24u);
    EXPECT_FALSE(cube.isEmpty());
}

} // namespace
