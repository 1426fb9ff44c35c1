#pragma once

#include "Core/Threading/WorkerPool.h"
#include "Renderer/MatrixStack.h"
#include "client/renderer/LevelRenderer.h"
#include "client/renderer/WeatherRenderer.h"
#include "client/renderer/renderer/RenderMaterialGroup.h"
#include "client/renderer/texture/TextureManager.h"
#include "client/renderer/texture/TextureResource.h"
#include "support/GLTestEnvironment.h"
#include "support/RenderChunkWorld.h"

#include <cstdlib>
#include <memory>
#include <png.h>
#include <string>
#include <vector>

// A level renderer over a test world that has a texture manager, a
// dimension with its own tile source, and a camera the test sets up: the
// projection and view the shadow overlay asks for are the ones given here.
class SkyLevelRenderer : public TestLevelRenderer {
public:
    SkyLevelRenderer(RenderChunkWorld& world, TextureManager& textures)
        : TestLevelRenderer(world), textures(&textures) {
        getWeatherRenderer().setTextures(&textures);
    }

    Player* _getLocalPlayer() const override {
        return local != nullptr ? local : TestLevelRenderer::_getLocalPlayer();
    }
    TextureManager* _getTextureManager() const override { return textures; }
    float _getFieldOfView(float) const override { return fov; }
    float _getAspectRatio() const override { return 1.0f; }
    void _setupCamera(float) override {
        zge::projectionMatrixStack.getTop() = projection;
        zge::viewMatrixStack.getTop() = view;
    }

    TextureManager* textures;
    // In place of the world's player when set.
    Player* local = nullptr;
    float fov = 70.0f;
    zge::Matrix projection;
    zge::Matrix view;
};

// The repository's images, decoded from their PNG files.
class PngAssetPlatform : public TestAppPlatform {
public:
    std::string getImagePath(const std::string& name, bool inImagesFolder) const override {
        return inImagesFolder ? assetRoot + "images/" + name : name;
    }
    void loadPNG(TextureData& image, const std::string& path, bool) const override {
        png_image png{};
        png.version = PNG_IMAGE_VERSION;
        if (png_image_begin_read_from_file(&png, path.c_str()) == 0) {
            return;
        }
        png.format = PNG_FORMAT_RGBA;
        std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(png));
        if (png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr) == 0) {
            png_image_free(&png);
            return;
        }
        image = TextureData();
        image.width = static_cast<int32_t>(png.width);
        image.height = static_cast<int32_t>(png.height);
        image.pixels = std::move(pixels);
    }
};

// The GL device, one streaming worker, a world of 5 x 5 chunks with the
// local player, the renderer on its level and dimension.
class SkyRenderTest : public GLTestEnvironment {
protected:
    void SetUp() override {
        // First: the registry's own platform is gone when it returns, and
        // the platform made next is the current one the materials read.
        ChunkNeighborhood::registerAll();
        images = std::make_unique<PngAssetPlatform>();
        GLTestEnvironment::SetUp();
        WorkerPool::init(2);
        // The bind cache may remember textures of an earlier test's manager.
        TextureResource::resetBoundTextures();
        textures = std::make_unique<TextureManager>(*images);
        textures->createDynamicTextures();
        world = std::make_unique<RenderChunkWorld>(2);
        world->world.dimension.tileSource = world->world.makeSource(true, false);
        world->placePlayer(Vec3(8.5f, 70.0f, 8.5f));
    }
    void TearDown() override {
        renderer.reset();
        if (world != nullptr) {
            world->world.dimension.tileSource.reset();
        }
        world.reset();
        textures.reset();
        WorkerPool::shutdown();
        // The materials' programs are made over this test's constant
        // buffers, which go with it.
        RenderMaterialGroup::common.onAppSuspended();
        RenderMaterialGroup::graphicsMode.onAppSuspended();
        GLTestEnvironment::TearDown();
        images.reset();
    }

    void enter() {
        world->lit();
        renderer = std::make_unique<SkyLevelRenderer>(*world, *textures);
        renderer->setLevel(&world->world.level);
        renderer->onDimensionChanged(&world->world.dimension, nullptr, false);
        renderer->cameraPosition = world->player->pos;
    }

    // Where the pictures go: $KUBRIN_PICTURE_DIR, else the working folder.
    static std::string picturePath(const std::string& name) {
        const char* dir = std::getenv("KUBRIN_PICTURE_DIR");
        return std::string(dir != nullptr ? dir : ".") + "/" + name;
    }

    void setTime(int32_t time) { world->world.level.getLevelData().time = time; }

    // A camera at `eye` looking along yaw (about y, degrees) and pitch
    // (about x, degrees, positive down).
    void lookFrom(const Vec3& eye, float yaw, float pitch) {
        renderer->cameraPosition = eye;
        renderer->projection = zge::Matrix::perspective(70.0f, 1.0f, 0.05f, 512.0f);
        zge::Matrix view;
        view.rotate(pitch, Vec3(1.0f, 0.0f, 0.0f));
        view.rotate(yaw, Vec3(0.0f, 1.0f, 0.0f));
        renderer->view = view;
        zge::projectionMatrixStack.getTop() = renderer->projection;
        zge::viewMatrixStack.getTop() = renderer->view;
        zge::worldMatrixStack.getTop() = zge::Matrix();
        for (zge::MatrixStack* stack :
             {&zge::projectionMatrixStack, &zge::viewMatrixStack, &zge::worldMatrixStack}) {
            stack->makeDirty();
        }
    }

    std::unique_ptr<PngAssetPlatform> images;
    std::unique_ptr<TextureManager> textures;
    std::unique_ptr<RenderChunkWorld> world;
    std::unique_ptr<SkyLevelRenderer> renderer;
};
