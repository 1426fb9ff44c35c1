// A generated world's spawn drawn through the level renderer at noon and at
// night into PNG files next to the test, with a few pixel statistics held
// to bounds: the sky's colour above, terrain below.

#include "client/renderer/LevelRenderer.h"

#include "Core/Threading/WorkerPool.h"
#include "Renderer/MatrixStack.h"
#include "client/Options.h"
#include "client/renderer/GameRenderer.h"
#include "client/renderer/renderer/RenderMaterialGroup.h"
#include "client/renderer/texture/ColourMap.h"
#include "client/renderer/texture/LightTexture.h"
#include "client/renderer/texture/TextureManager.h"
#include "client/renderer/texture/TextureResource.h"
#include "support/ChunkNeighborhood.h"
#include "support/GeneratedWorld.h"
#include "support/GuiTestEnvironment.h"
#include "support/RenderChunkWorld.h"
#include "support/TestPlayer.h"
#include "world/level/TileSource.h"
#include "world/level/Weather.h"
#include "world/level/tile/Tile.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kSeed = 20260;
constexpr int kWidth = 320;
constexpr int kHeight = 200;

// Answers the lookups LevelRenderer makes for a player and options from the test itself, so no
// client is needed. It keeps only a reference to the player, so it must go before the player does;
// TearDown resets it first.
class PictureLevelRenderer : public LevelRenderer {
public:
    explicit PictureLevelRenderer(Player& player) : LevelRenderer(NoClient{}), player(player) {
        // The far plane in camera() is built from the same number, 64 * 1.2 = 76.8, so change the
        // two together.
        options.renderDistance = 64;
        options.fancyGraphics = true;
    }
    // Detaches from the level in this destructor rather than leaving it to the base: virtual calls
    // made from here still reach the overrides below, while in the base destructor they no longer
    // would. The level must therefore still exist at this point.
    ~PictureLevelRenderer() override { setLevel(nullptr); }

    Player* _getLocalPlayer() const override { return &player; }
    bool _isLocalPlayerReady() const override { return true; }
    Options* _getOptions() const override { return &options; }

    Player& player;
    // Mutable because the const _getOptions() hands out a pointer through which the options can be
    // changed.
    mutable Options options;
};

class WorldPictureTest : public GuiTestEnvironment {
protected:
    // Builds from the bottom up: graphics context, materials, workers, world, region, player,
    // renderer, textures. Later steps hold pointers or references to earlier ones, which fixes the
    // order here and its reverse in TearDown.
    void SetUp() override {
        ChunkNeighborhood::registerAll();
        GuiTestEnvironment::SetUp();
        // Has to follow the base SetUp, which provides the context. The size must be the one
        // draw() reads back.
        context->createWindowSizeDependentResources(kWidth, kHeight, 1.0f, 1.0f);
        RenderMaterialGroup::graphicsMode.loadList("materials/fancy.json");
        WorkerPool::init(2);
        world = std::make_unique<GeneratedWorld>(kSeed, GeneratorType::Infinite);
        // Loads 7 by 7 = 49 chunks and then decorates only the inner 5 by 5 = 25. In that way a
        // chunk being decorated has all eight neighbours loaded, should a feature reach over its
        // border.
        for (int x = -3; x <= 3; ++x) {
            for (int z = -3; z <= 3; ++z) {
                world->load(ChunkPos(x, z));
            }
        }
        for (int x = -2; x <= 2; ++x) {
            for (int z = -2; z <= 2; ++z) {
                world->decorate(ChunkPos(x, z));
            }
        }
        serving = std::make_unique<ServingChunkSource>(*world->cache);
        region = std::make_unique<TileSource>(world->level, world->dimension, *serving, false, false);
        player = TestPlayer::make(world->level, "Rowan", 1, true);
        player->region = region.get();
        const int ground = region->getHeightmap(8, 8);
        // Hangs the viewpoint 3.62 above the height found at (8, 8): a ground of 64 gives y =
        // 67.62. camera() uses this position as it is, with no eye height added.
        player->setPos(Vec3(8.5f, static_cast<float>(ground) + 3.62f, 8.5f));
        // The old position and angles equal the current ones, so blending between two ticks cannot
        // shift the view.
        player->posOld = player->pos;
        player->xRot = player->xRotO = 25.0f;
        player->yRot = player->yRotO = 30.0f;
        world->dimension.updateLightRamp();
        renderer = std::make_unique<PictureLevelRenderer>(*player);
        renderer->setLevel(&world->level);
        light = std::make_unique<LightTexture>(lightTarget);
        // The colour map writes into this image, so the image is sized before refresh() and
        // uploaded after it; the other way round the texture would hold the blank image.
        colourTarget.image = TextureData(16, 256, true);
        colours.target = &colourTarget;
        colours.refresh();
        colourTarget.upload();
    }
    // Releases users before what they use: the renderer before the player and level, the light
    // before its target, the region before its chunk source. The textures are released while the
    // graphics context is still there, so the base TearDown comes last.
    void TearDown() override {
        renderer.reset();
        light.reset();
        lightTarget.release();
        colourTarget.release();
        player.reset();
        region.reset();
        serving.reset();
        world.reset();
        WorkerPool::shutdown();
        RenderMaterialGroup::graphicsMode.onAppSuspended();
        GuiTestEnvironment::TearDown();
    }

    // The camera set up as the frame renderer does in the first person.
    Frustum camera() {
        zge::projectionMatrixStack.getTop() =
            zge::Matrix::perspective(70.0f, static_cast<float>(kWidth) / kHeight, 0.05f, 64.0f * 1.2f);
        zge::projectionMatrixStack.makeDirty();
        zge::Matrix view;
        // The view holds only the turn and a small shift. The player's position is not in the
        // matrix but travels separately as frustum.origin, so both must be set for one picture.
        view.translate(Vec3(0.0f, 0.0f, -0.1f));
        view.rotate(player->xRot, Vec3(1, 0, 0));
        view.rotate(player->yRot + 180.0f, Vec3(0, 1, 0));
        // getTop() is written through directly, so makeDirty() has to follow to mark the new
        // matrix as changed.
        zge::viewMatrixStack.getTop() = view;
        zge::viewMatrixStack.makeDirty();
        zge::worldMatrixStack.getTop() = zge::Matrix();
        zge::worldMatrixStack.makeDirty();
        Frustum frustum = GameRenderer::makeFrustum(zge::projectionMatrixStack.getTop() * view);
        frustum.origin = player->pos;
        return frustum;
    }

    // Renders the world at the given time and returns its RGBA bytes, bottom row first. The
    // helpers below that count rows from the top flip them for this reason. A second call goes on
    // with the same renderer, whatever it has built by then.
    std::vector<uint8_t> draw(int32_t time) {
        // Comes before the light parameters, because the sunrise colour and sky brightness are
        // read for the time set here.
        world->level.setTime(time);
        LightTexture::Params params;
        params.sunrise = world->dimension.getSunriseColor(1.0f);
        params.skyBrightness = world->dimension.getSkyBrightness();
        params.ramp = &world->dimension.brightnessRamp;
        light->update(params);
        for (int i = 0; i < 60; ++i) {
            renderer->tick();
        }
        // These frames are thrown away: the clear below wipes them. They give the renderer rounds
        // in which to ask for chunks, and the sync after each one waits for the streaming workers,
        // so the last frame depends less on thread timing.
        for (int i = 0; i < 40; ++i) {
            Frustum frustum = camera();
            renderer->render(*player, frustum, 1.0f);
            for (BackgroundWorker* worker : WorkerPool::instance()->getWorkers(WorkerRole::Streaming)) {
                worker->sync();
            }
        }
        const Color fog = renderer->fogColor;
        context->bindFramebuffer();
        zge::Viewport viewport;
        viewport.width = kWidth;
        viewport.height = kHeight;
        viewport.maxDepth = 0.7f;
        context->setViewport(viewport);
        // Clearing to the fog colour fills whatever the frame leaves undrawn, and alpha 1 keeps
        // such pixels from counting as see-through in the noon test. Depth is cleared to 1.0,
        // behind the viewport's far end of 0.7.
        context->clearFrame(true, {fog.r, fog.g, fog.b, 1.0f}, true, 1.0f, true, 0);
        textures->bindTexture(TextureManager::kTerrainAtlas, 0);
        lightTarget.bind(1);
        colourTarget.bind(2);
        Frustum frustum = camera();
        renderer->render(*player, frustum, 1.0f);
        std::vector<uint8_t> pixels(static_cast<size_t>(kWidth) * kHeight * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, context->getFramebuffer());
        // With alignment 1 no padding is added between rows, so the buffer of 320 * 200 * 4 =
        // 256000 bytes fits exactly.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // Turns the rows over, since PNG wants the top one first: row 0 of the file is row 199 of the
    // frame. Returns false if the file could not be written.
    static bool write(const std::vector<uint8_t>& frame, const std::string& path) {
        std::vector<uint8_t> topFirst(frame.size());
        const size_t row = static_cast<size_t>(kWidth) * 4;
        for (int y = 0; y < kHeight; ++y) {
            std::copy_n(frame.data() + static_cast<size_t>(kHeight - 1 - y) * row, row,
                        topFirst.data() + static_cast<size_t>(y) * row);
        }
        // libpng's simplified interface expects the struct zeroed with the version filled in. The
        // row stride of 0 passed below lets it work out the stride from the width.
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = kWidth;
        image.height = kHeight;
        image.format = PNG_FORMAT_RGBA;
        return png_image_write_to_file(&image, path.c_str(), 0, topFirst.data(), 0, nullptr) != 0;
    }

    // Mean of a channel over rows [y0, y1) counted from the top.
    static double mean(const std::vector<uint8_t>& frame, int channel, int y0, int y1) {
        // y1 must be greater than y0, or the division at the end is by zero.
        double sum = 0.0;
        for (int y = y0; y < y1; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // Row 0 from the top is buffer row 199: for x = 0 and channel 2 the index is 199 *
                // 320 * 4 + 2 = 254722.
                sum += frame[(static_cast<size_t>(kHeight - 1 - y) * kWidth + static_cast<size_t>(x)) * 4 +
                             static_cast<size_t>(channel)];
            }
        }
        return sum / (static_cast<double>(y1 - y0) * kWidth);
    }

    // The share of pixels of the lower half that differ from the sky colour
    // at the top-left corner.
    static double terrainShare(const std::vector<uint8_t>& frame) {
        const uint8_t* sky = frame.data() + static_cast<size_t>(kHeight - 1) * kWidth * 4;
        int differing = 0;
        // The buffer starts at the bottom, so its first 100 rows are the lower half of the
        // picture.
        for (int y = 0; y < kHeight / 2; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const uint8_t* p =
                    frame.data() + (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
                // The bytes are promoted to int before subtracting, so a negative difference does
                // not wrap. Differences of 10, 10 and 10 add up to 30 and do not count; 31 does.
                if (std::abs(p[0] - sky[0]) + std::abs(p[1] - sky[1]) + std::abs(p[2] - sky[2]) > 30) {
                    ++differing;
                }
            }
        }
        return static_cast<double>(differing) / (kWidth * kHeight / 2.0);
    }

    std::unique_ptr<GeneratedWorld> world;
    std::unique_ptr<ServingChunkSource> serving;
    std::unique_ptr<TileSource> region;
    std::unique_ptr<TestPlayer> player;
    std::unique_ptr<PictureLevelRenderer> renderer;
    TextureResource lightTarget;
    TextureResource colourTarget;
    ColourMap colours{nullptr};
    std::unique_ptr<LightTexture> light;
};

TEST_F(WorldPictureTest, SpawnAtNoonAndAtNight) {
    const std::vector<uint8_t> noon = draw(4800);
    EXPECT_TRUE(write(noon, "world_picture_noon.png"));
    const std::vector<uint8_t> night = draw(4800 + 9600);
    EXPECT_TRUE(write(night, "world_picture_night.png"));

    // A bright, bluish sky at noon; a dark one at night.
    const double noonRed = mean(noon, 0, 0, 10);
    const double noonBlue = mean(noon, 2, 0, 10);
    EXPECT_GT(noonBlue, 150.0);
    EXPECT_GT(noonBlue, noonRed);
    const double nightBlue = mean(night, 2, 0, 10);
    EXPECT_LT(nightBlue, 60.0);
    // Terrain fills much of the lower half, lit at noon and darker at night.
    EXPECT_GT(terrainShare(noon), 0.3);
    // The lowest 40 rows, 160 to 199 from the top, in the green channel.
    const double noonGround = mean(noon, 1, kHeight - 40, kHeight);
    const double nightGround = mean(night, 1, kHeight - 40, kHeight);
    EXPECT_GT(noonGround, 40.0);
    EXPECT_GT(noonGround, nightGround + 15.0);
    // Opaque terrain leaves no see-through pixels, even where a texture's
    // alpha is only a tint mask (the grass sides).
    int seeThrough = 0;
    for (size_t i = 3; i < noon.size(); i += 4) {
        seeThrough += noon[i] < 128 ? 1 : 0;
    }
    EXPECT_EQ(seeThrough, 0);
    // Leaves in fancy graphics take their colour from the biome colour map:
    // nothing is left magenta (a colour-map coordinate read as a tint).
    int magenta = 0;
    for (size_t i = 0; i + 3 < noon.size(); i += 4) {
        // All three conditions must hold, and the halving is whole-number: red 200 and blue 180
        // count with green 99 but not with green 100.
        magenta += noon[i] > 120 && noon[i + 2] > 120 && noon[i + 1] < noon[i] / 2 ? 1 : 0;
    }
    EXPECT_EQ(magenta, 0);
}

// A pool two deep over a gold floor, where the view's middle meets the
// ground: the near, blended water is drawn as water, blue over the gold that
// shows through it, where a colour alpha of 0 taken as opacity left only the
// bare floor.
TEST_F(WorldPictureTest, NearWaterIsDrawnOverWhatLiesBelowIt) {
    // Read before digging, so it is the height SetUp placed the player by. From 3.62 above it,
    // looking 25 degrees down, the view's middle meets the surface about 7.8 blocks ahead, near x
    // = 4.6, z = 15.2, well inside the pool.
    const int ground = region->getHeightmap(8, 8);
    for (int x = -2; x <= 12; ++x) {
        for (int z = 8; z <= 24; ++z) {
            // With ground at 64, gold lies at 61, water at 62 and 63, and 64 to 71 is emptied so
            // that nothing standing there hides the pool.
            region->setTile(x, ground - 3, z, Tile::goldBlock->id, 2);
            for (int y = ground - 2; y < ground; ++y) {
                region->setTile(x, y, z, Tile::stillWater->id, 2);
            }
            for (int y = ground; y < ground + 8; ++y) {
                region->setTile(x, y, z, 0, 2);
            }
        }
    }
    const std::vector<uint8_t> frame = draw(4800);
    EXPECT_TRUE(write(frame, "world_picture_pool.png"));
    // The middle of the picture, where the view meets the pool.
    double red = 0.0;
    double blue = 0.0;
    // Takes the middle 40 by 40 pixels. Buffer rows 80 to 119 are the same band counted from
    // either end, so no flip is needed here.
    for (int y = kHeight / 2 - 20; y < kHeight / 2 + 20; ++y) {
        for (int x = kWidth / 2 - 20; x < kWidth / 2 + 20; ++x) {
            const uint8_t* p = frame.data() + (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
            red += p[0];
            blue += p[2];
        }
    }
    // Both sums cover the same pixels, so they compare like averages: a mean red of 100 asks for a
    // mean blue above 130.
    EXPECT_GT(blue, red * 1.3) << "the gold floor shows bare";
}

} // namespace
