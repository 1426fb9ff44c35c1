/*
 * Checks the sky of a level renderer: the meshes it builds, the sun, moon and stars over the day,
 * and the clouds, whose mesh comes from a worker. Draw counts around single calls tell whether
 * something was drawn, and the fade by rain is read from the shader colour that a call leaves
 * behind. The cloud test steps through the cycle by hand: renderClouds queues a build, the
 * worker's sync lets it finish, and the next call draws the mesh. The last test renders pictures
 * and counts their bright and dark pixels.
 */
#include "client/renderer/LevelRenderer.h"

#include "Renderer/GlobalConstantBuffers.h"
#include "client/renderer/renderer/RenderMaterialGroup.h"
#include "support/SkyRenderWorld.h"
#include "world/level/Weather.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

class LevelRendererSkyTest : public SkyRenderTest {
protected:
    void SetUp() override {
        SkyRenderTest::SetUp();
        RenderMaterialGroup::common.loadList("materials/common.json");
        RenderMaterialGroup::graphicsMode.loadList("materials/fancy.json");
    }

    uint64_t draws() const { return context->getDrawCount(); }

    // The draws of `action`.
    template <typename F>
    uint64_t drawsOf(F&& action) {
        const uint64_t before = draws();
        action();
        return draws() - before;
    }

    void setPerFrameFog(float r, float g, float b) {
        zge::PerFrameConstants& c = zge::GlobalConstantBuffers::getInstance()->perFrameConstants;
        c.FOG_COLOR->setData(glm::vec4(r, g, b, 1.0f));
        // Setting the data is not enough by itself; the sync of the container passes it on to the
        // context that draws.
        c.container->sync(*context);
    }
};

TEST_F(LevelRendererSkyTest, TheSkyMeshesHoldTheirGeometry) {
    enter();
    EXPECT_EQ(renderer->skyPlaneMesh.getVertexCount(), 12u);
    EXPECT_EQ(renderer->skyPlaneMesh.getIndexCount(), 30u);
    // The tries of seed 10842 that land inside the shell, four corners each.
    EXPECT_EQ(renderer->starsMesh.getVertexCount(), 4u * 790u);
    EXPECT_EQ(renderer->sunMesh.getVertexCount(), 4u);
    for (const zge::Mesh& moon : renderer->moonMeshes) {
        EXPECT_EQ(moon.getVertexCount(), 4u);
    }
    EXPECT_EQ(renderer->shadowConeMesh.getVertexCount(), 28u);
    EXPECT_EQ(renderer->shadowConeMesh.getIndexCount(), 13u * 4u * 3u);
    EXPECT_EQ(renderer->shadowOverlayMesh.getVertexCount(), 8u);
    // 30 indices make 10 triangles, two fewer than a closed box with 8 corners needs.
    EXPECT_EQ(renderer->shadowOverlayMesh.getIndexCount(), 30u);
    // Entering the level builds no clouds; their mesh waits for the first renderClouds and its
    // worker.
    EXPECT_EQ(renderer->cloudMesh.getVertexCount(), 0u);

    // A suspension releases them and a resume builds them again.
    renderer->onAppSuspended();
    EXPECT_EQ(renderer->starsMesh.getVertexCount(), 0u);
    renderer->onAppResumed();
    // The stars come from a fixed seed, so building them again must give the same count.
    EXPECT_EQ(renderer->starsMesh.getVertexCount(), 4u * 790u);
}

TEST_F(LevelRendererSkyTest, SunAndMoonFollowTheTimeOfDayOnOppositeSides) {
    enter();
    struct Case {
        int32_t time;
        uint64_t sunDraws;
        uint64_t moonDraws;
    };
    // Noon (4800): the sun overhead, the moon below; midnight the reverse;
    // sunrise (0): both near the horizon, both shown.
    for (const Case& c : {Case{4800, 1, 0}, Case{14400, 0, 1}, Case{0, 1, 1}}) {
        setTime(c.time);
        EXPECT_EQ(drawsOf([&] { renderer->renderSunAndMoon(0.0f, true); }), c.sunDraws) << c.time;
        EXPECT_EQ(drawsOf([&] { renderer->renderSunAndMoon(0.0f, false); }), c.moonDraws) << c.time;
    }

    // Glare above 0.2 draws the sun twice more.
    setTime(4800);
    renderer->sunGlare = 0.5f;
    // One draw for the sun and two for the glare.
    EXPECT_EQ(drawsOf([&] { renderer->renderSunAndMoon(0.0f, true); }), 3u);

    // Heavy rain fades both out entirely.
    world->world.dimension.getWeather().viewerPrecipitation = 0.5f;
    renderer->renderSunAndMoon(0.0f, true);
    EXPECT_EQ(zge::currentShaderColor.a, 0.0f);
    world->world.dimension.getWeather().viewerPrecipitation = 0.2f;
    renderer->renderSunAndMoon(0.0f, true);
    // The alpha is 1 - 2 * precipitation: 0.5 gives 0 and 0.2 gives 0.6.
    EXPECT_NEAR(zge::currentShaderColor.a, 0.6f, 1e-6f);
}

TEST_F(LevelRendererSkyTest, StarsOnlyWhenTheyShine) {
    enter();
    setTime(4800);
    EXPECT_EQ(drawsOf([&] { renderer->renderStars(0.0f); }), 0u);
    setTime(14400);
    EXPECT_EQ(drawsOf([&] { renderer->renderStars(0.0f); }), 1u);
    // Each star is a quad of two triangles, hence 6 indices for its 4 corners.
    EXPECT_EQ(context->getLastDraw().count, 790u * 6u);
    // A negative level time still picks a moon phase.
    setTime(-30000);
    // Noon at 4800 and midnight at 14400 lie half a day apart, so a day has 19200 ticks and -30000
    // is more than a day before zero. C++ division and remainder keep the sign, so an uncorrected
    // phase could index in front of moonMeshes. The call only has to return.
    renderer->renderSunAndMoon(0.0f, false);
}

TEST_F(LevelRendererSkyTest, CloudsRebuildOnAWorkerAfterDriftOrCrossingTheLayer) {
    enter();
    renderer->drawSky = true;
    BackgroundWorker& worker = *WorkerPool::instance()->getWorkers(WorkerRole::Streaming).front();
    renderer->cameraPosition = Vec3(8.0f, 70.0f, 8.0f);

    // The first frame queues a build and draws nothing.
    EXPECT_EQ(drawsOf([&] { renderer->renderClouds(0.0f); }), 0u);
    EXPECT_TRUE(renderer->cloudRebuildPending);
    worker.sync();
    // The flag has dropped without another renderClouds call, so the completion that installs the
    // mesh has run by the end of sync.
    EXPECT_FALSE(renderer->cloudRebuildPending);
    EXPECT_EQ(textures->getTextureData("environment/clouds.png").width, 256);
    ASSERT_GT(renderer->cloudMesh.getVertexCount(), 0u);
    EXPECT_FLOAT_EQ(renderer->cloudCenter.x, 8.0f);
    // Mind the sense of the flag: it is false with the camera at y 70, under the layer, and true
    // below once the camera is at y 129.
    EXPECT_FALSE(renderer->cloudsAbove);
    EXPECT_EQ(drawsOf([&] { renderer->renderClouds(0.0f); }), 1u);
    EXPECT_FALSE(renderer->cloudRebuildPending);

    struct Case {
        const char* name;
        Vec3 camera;
        bool rebuild;
    };
    // The cases build on each other and must keep their order. The clouds start centred on x 8, z
    // 8: x 22 is 14 blocks off and stays, z 24 is 16 off and rebuilds there. The third case moves
    // only in height from that new centre, so its rebuild comes from crossing the layer.
    for (const Case& c : {Case{"14 blocks", Vec3(22.0f, 70.0f, 8.0f), false},
                          Case{"16 blocks", Vec3(8.0f, 70.0f, 24.0f), true},
                          Case{"above the layer at 129", Vec3(8.0f, 129.0f, 24.0f), true}}) {
        renderer->cameraPosition = c.camera;
        renderer->renderClouds(0.0f);
        EXPECT_EQ(renderer->cloudRebuildPending, c.rebuild) << c.name;
        // Finishes a queued build, so that the next case starts with nothing pending.
        worker.sync();
    }
    EXPECT_TRUE(renderer->cloudsAbove);

    // Leaving the level while a build is out: the build keeps its own
    // tessellator and its result is dropped.
    renderer->cameraPosition = Vec3(200.0f, 70.0f, 8.0f);
    renderer->renderClouds(0.0f);
    ASSERT_TRUE(renderer->cloudRebuildPending);
    renderer->setLevel(nullptr);
    EXPECT_EQ(renderer->cloudMesh.getVertexCount(), 0u);
    // Lets the late build come back; the mesh emptied by leaving the level must stay empty.
    worker.sync();
    EXPECT_EQ(renderer->cloudMesh.getVertexCount(), 0u);
    EXPECT_FALSE(renderer->cloudRebuildPending);
}

TEST_F(LevelRendererSkyTest, PicturesOfANoonAndANightSky) {
    enter();
    renderer->drawSky = true;
    struct Case {
        const char* file;
        int32_t time;
        float pitch;
    };
    for (const Case& c : {Case{"sky-noon.png", 4800, -70.0f}, Case{"sky-night.png", 14400, -60.0f}}) {
        setTime(c.time);
        // renderSky is called without the rest of a frame, so the fog colour is set by hand.
        setPerFrameFog(0.75f, 0.85f, 1.0f);
        clear(0.0f, 0.0f, 0.0f, 1.0f);
        lookFrom(Vec3(8.5f, 70.0f, 8.5f), 0.0f, c.pitch);
        renderer->renderSky(*world->player, 0.0f);
        const std::vector<uint8_t> frame = readFrame();
        ASSERT_TRUE(writePng(frame, picturePath(c.file)));
        // Noon: somewhere the sun is brighter than the sky around it; night:
        // the sky is dark with a few bright star pixels.
        int bright = 0;
        int dark = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const auto p = pixelAt(frame, x, y);
                // The fog's red of 0.75 is about 191 of 255, so a sky in that colour does not
                // count as bright. Blue is left out, which lets a yellowish sun count.
                bright += p[0] > 230 && p[1] > 200 ? 1 : 0;
                // A sum below 120 means less than 40 a channel on average.
                dark += p[0] + p[1] + p[2] < 120 ? 1 : 0;
            }
        }
        if (c.time == 4800) {
            EXPECT_GT(bright, 4) << c.file;
        } else {
            EXPECT_GT(dark, kSize * kSize / 2) << c.file;
        }
    }
}

} // namespace
