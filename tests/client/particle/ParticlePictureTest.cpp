// A few particle kinds drawn by the engine on llvmpipe over a plain
// background into a PNG next to the test, with the share of pixels that
// differ from the background held to bounds.

#include "client/particle/ParticleEngine.h"

#include "Renderer/MatrixStack.h"
#include "Renderer/Mesh.h"
#include "client/renderer/Tessellator.h"
#include "client/renderer/renderer/RenderMaterialGroup.h"
#include "client/renderer/texture/LightTexture.h"
#include "client/renderer/texture/TextureManager.h"
#include "client/renderer/texture/TextureResource.h"
#include "support/GuiTestEnvironment.h"
#include "support/ItemTestEnvironment.h"
#include "support/RenderChunkWorld.h"
#include "world/item/Item.h"
#include "world/level/tile/Tile.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// At four bytes a pixel a frame of this size is 320 * 200 * 4 = 256000 bytes; the read-back, the
// row flip and the PNG header rely on the same two constants.
constexpr int kWidth = 320;
constexpr int kHeight = 200;
// Cleared to as floats but compared as truncated bytes, 76, 91 and 117. A renderer that rounds
// instead may land one higher in a channel, which the tolerance in the count absorbs.
constexpr float kBackground[3] = {0.30f, 0.36f, 0.46f};

// Ties the engine to the test world: the region comes from the fixture, and the route through the
// level yields no particle, so what gets drawn is what the test adds to the engine itself.
class PictureEngine : public ParticleEngine {
public:
    PictureEngine(RenderChunkWorld& world, TestLevelRenderer& renderer, TextureManager& textures)
        : ParticleEngine(renderer.options, &world.world.level, &textures, renderer), world(world) {}

    TileSource* _getRegion() const override { return world.region.get(); }
    Particle* _addThroughLevel(ParticleType, const Vec3&, const Vec3&, int32_t) override { return nullptr; }

    RenderChunkWorld& world;
};

class ParticlePictureTest : public GuiTestEnvironment {
protected:
    void SetUp() override {
        // The registries load their atlases through a platform of their own:
        // before the picture's platform exists.
        ItemTestEnvironment::registerItems();
        ChunkNeighborhood::registerAll();
        GuiTestEnvironment::SetUp();
        context->createWindowSizeDependentResources(kWidth, kHeight, 1.0f, 1.0f);
        RenderMaterialGroup::common.loadList("materials/common.json");
        // The shared tessellator as a fresh process has it.
        Tessellator& t = Tessellator::instance;
        // The tessellator is a process-wide instance, so an offset, scale or open batch left by an
        // earlier test would otherwise shift or swallow this picture's geometry.
        t.resetBatch();
        t.offset = glm::vec3(0.0f);
        t.scale = 1.0f;
        t.stretch = glm::vec2(1.0f);
        t.transformEnabled = false;
        t.noColor = false;
        t.keepBatchOpen = false;
        world = std::make_unique<RenderChunkWorld>();
        // A fixed seed makes the particles' random choices repeat from run to run, which keeps the
        // measured share steady.
        Particle::random().setSeed(7);
        world->placePlayer(Vec3(8.5f, 80.0f, 8.5f));
        world->lit();
        renderer = std::make_unique<TestLevelRenderer>(*world);
        engine = std::make_unique<PictureEngine>(*world, *renderer, *textures);
        light = std::make_unique<LightTexture>(lightTarget);
        // The ramp has to be filled first, because params takes a pointer to it and the light
        // texture is built from its values.
        world->world.dimension.updateLightRamp();
        LightTexture::Params params;
        params.sunrise = world->world.dimension.getSunriseColor(1.0f);
        params.skyBrightness = 1.0f;
        params.ramp = &world->world.dimension.brightnessRamp;
        light->update(params);
    }
    // The engine goes first, as it holds references to the renderer and the world; the world
    // follows once its users are gone. The base fixture closes last, after the GL resources are
    // released.
    void TearDown() override {
        engine.reset();
        renderer.reset();
        light.reset();
        lightTarget.release();
        world.reset();
        RenderMaterialGroup::common.onAppSuspended();
        GuiTestEnvironment::TearDown();
    }

    // Puts a particle 1.5 tiles along +z from the player, moved by x and y. The final position is
    // written after creation, and posOld with it, so interpolation between ticks cannot displace
    // it. A failed assertion here leaves this helper but not the calling test.
    void place(int32_t id, int32_t data, float x, float y, const Vec3& colour = Vec3(0.0f, 0.0f, 0.0f)) {
        Particle* p =
            engine->addParticle(static_cast<ParticleType>(id), Vec3(8.5f, 80.0f, 10.0f), colour, data);
        ASSERT_NE(p, nullptr) << id;
        p->pos = p->posOld = Vec3(8.5f + x, 80.0f + y, 10.0f);
    }

    // GL hands rows over bottom first while a PNG starts at the top, so the rows are mirrored:
    // output row 0 is taken from row 199, at byte 199 * 1280 = 254720. Returns false when libpng
    // cannot write the file.
    static bool write(const std::vector<uint8_t>& frame, const std::string& path) {
        std::vector<uint8_t> topFirst(frame.size());
        const size_t row = static_cast<size_t>(kWidth) * 4;
        for (int y = 0; y < kHeight; ++y) {
            std::copy_n(frame.data() + static_cast<size_t>(kHeight - 1 - y) * row, row,
                        topFirst.data() + static_cast<size_t>(y) * row);
        }
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = kWidth;
        image.height = kHeight;
        image.format = PNG_FORMAT_RGBA;
        return png_image_write_to_file(&image, path.c_str(), 0, topFirst.data(), 0, nullptr) != 0;
    }

    std::unique_ptr<RenderChunkWorld> world;
    std::unique_ptr<TestLevelRenderer> renderer;
    std::unique_ptr<PictureEngine> engine;
    TextureResource lightTarget;
    std::unique_ptr<LightTexture> light;
};

TEST_F(ParticlePictureTest, AFewKindsOverAPlainBackground) {
    // Top row: flame, lava, heart, crit, big smoke.
    place(5, 0, -1.0f, 0.45f);
    place(6, 0, -0.5f, 0.45f);
    place(14, 0, 0.0f, 0.45f);
    place(2, 0, 0.5f, 0.45f);
    place(3, 400, 1.0f, 0.45f);
    // Middle row: portal, red dust, happy and angry villagers, an effect.
    place(17, 0, -1.0f, 0.0f);
    place(8, 3, -0.5f, 0.0f);
    place(30, 0, 0.0f, 0.0f);
    place(29, 0, 0.5f, 0.0f);
    place(23, 0, 1.0f, 0.0f, Vec3(0.3f, 0.9f, 0.4f));
    // Bottom row: stone and grass pieces, a snowball piece, a mob flame, a glyph.
    place(15, Tile::stone->id, -1.0f, -0.45f);
    place(15, Tile::grass->id, -0.5f, -0.45f);
    place(10, 0, 0.0f, -0.45f);
    place(13, 0, 0.5f, -0.45f);
    place(31, 0, 1.0f, -0.45f);
    for (const ParticleEngine::Layer& layer : engine->layers) {
        for (const auto& [group, particles] : layer) {
            for (const std::unique_ptr<Particle>& p : particles) {
                // Small particles could cover too few pixels to count, so sizes below 1.6 are
                // raised to it and larger ones stay.
                p->size = std::max(p->size, 1.6f);
            }
        }
    }

    Player& camera = *world->player;
    // Current and previous angles are set alike, so the view has no turn left to interpolate.
    camera.xRot = camera.xRotO = 0.0f;
    camera.yRot = camera.yRotO = 0.0f;
    zge::projectionMatrixStack.getTop() =
        zge::Matrix::perspective(70.0f, static_cast<float>(kWidth) / kHeight, 0.05f, 64.0f);
    zge::projectionMatrixStack.makeDirty();
    zge::Matrix view;
    view.rotate(camera.xRot, Vec3(1, 0, 0));
    // At yaw 0 the player faces +z while GL looks down -z; the half turn brings the particles in
    // front of the camera. It also puts +x on the left of the picture.
    view.rotate(camera.yRot + 180.0f, Vec3(0, 1, 0));
    zge::viewMatrixStack.getTop() = view;
    zge::viewMatrixStack.makeDirty();
    zge::worldMatrixStack.getTop() = zge::Matrix();
    zge::worldMatrixStack.makeDirty();

    context->bindFramebuffer();
    zge::Viewport viewport;
    viewport.width = kWidth;
    viewport.height = kHeight;
    context->setViewport(viewport);
    context->clearFrame(true, {kBackground[0], kBackground[1], kBackground[2], 1.0f}, true, 1.0f, true, 0);
    lightTarget.bind(1);
    engine->render(camera, 0.0f);

    std::vector<uint8_t> pixels(static_cast<size_t>(kWidth) * kHeight * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, context->getFramebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    ASSERT_TRUE(write(pixels, "particles_picture.png"));

    int differing = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) {
        int diff = 0;
        for (int c = 0; c < 3; ++c) {
            // The three colour differences are summed and alpha is left out: 10 + 10 + 10 gives 30
            // and still counts as background, 31 does not.
            diff += std::abs(pixels[i + static_cast<size_t>(c)] - static_cast<int>(kBackground[c] * 255.0f));
        }
        differing += diff > 30 ? 1 : 0;
    }
    const double share = static_cast<double>(differing) / (kWidth * kHeight);
    // Of 64000 pixels more than 1280 must differ, which an empty picture fails, and fewer than
    // 32000, which a picture flooded by oversized or untextured quads fails.
    EXPECT_GT(share, 0.02);
    EXPECT_LT(share, 0.5);
}

} // namespace
