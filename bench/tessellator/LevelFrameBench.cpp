// One frame of the level renderer over a generated world's spawn with an
// 8-chunk (128-block) view: the visibility walk, the layer lists and every
// terrain draw, ended with glFinish, on Mesa's llvmpipe through EGL. The
// chunks are built before timing starts.
//
//   build/bench/bench/bench_tessellator --benchmark_filter=LevelFrame
//
// Counters per frame: chunk layers drawn (near and far layers together), the
// draw calls made and the terrain indices (six for each quad) drawn.

#include "Core/Threading/WorkerPool.h"
#include "Renderer/ConstantBufferMetaDataManager.h"
#include "Renderer/GlobalConstantBufferManager.h"
#include "Renderer/GlobalConstantBuffers.h"
#include "Renderer/HAL/GL/EGLOffscreenSurface.h"
#include "Renderer/MatrixStack.h"
#include "Renderer/QuadIndexBuffer.h"
#include "Renderer/RenderDevice.h"
#include "Renderer/ShaderGroup.h"
#include "client/Options.h"
#include "client/renderer/GameRenderer.h"
#include "client/renderer/LevelRenderer.h"
#include "client/renderer/RenderChunk.h"
#include "client/renderer/renderer/RenderMaterialGroup.h"
#include "support/ChunkNeighborhood.h"
#include "support/GeneratedWorld.h"
#include "support/RenderChunkWorld.h"
#include "support/TestAppPlatform.h"
#include "support/TestPlayer.h"
#include "world/level/TileSource.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>

namespace {

constexpr uint32_t kSeed = 1234567;
constexpr int32_t kViewChunks = 8;

class BenchLevelRenderer : public LevelRenderer {
public:
    explicit BenchLevelRenderer(Player& player) : LevelRenderer(NoClient{}), player(player) {
        options.renderDistance = kViewChunks * 16;
        options.fancyGraphics = true;
    }
    ~BenchLevelRenderer() override { setLevel(nullptr); }
    Player* _getLocalPlayer() const override { return &player; }
    bool _isLocalPlayerReady() const override { return true; }
    Options* _getOptions() const override { return &options; }

    Player& player;
    mutable Options options;
};

void BM_LevelFrame(benchmark::State& state) {
    const std::unique_ptr<zge::EGLOffscreenSurface> surface = zge::EGLOffscreenSurface::create();
    if (surface == nullptr) {
        state.SkipWithError("no headless OpenGL 3.3 context");
        return;
    }
    // The tiles first: the first registration reads the atlas through a
    // platform of its own, and the process has no platform once that one
    // is gone. The bench's own must be the current one for the materials.
    ChunkNeighborhood::registerAll();
    TestAppPlatform platform;
    zge::RenderDevice::setInstance(std::make_unique<zge::RenderDevice>());
    zge::RenderContextGL* context = zge::RenderDevice::getInstance()->getRenderContext();
    context->createDeviceResources(*surface);
    context->createWindowSizeDependentResources(854, 480, 1.0f, 1.0f);
    zge::GlobalConstantBufferManager::setInstance(std::make_unique<zge::GlobalConstantBufferManager>());
    zge::GlobalConstantBuffers::setInstance(std::make_unique<zge::GlobalConstantBuffers>());
    zge::ConstantBufferMetaDataManager::setInstance(std::make_unique<zge::ConstantBufferMetaDataManager>());
    zge::ConstantBufferMetaDataManager::getInstance()->loadJsonFile(
        platform.readAssetFile("shaders/uniforms.json"));
    zge::GlobalConstantBufferManager::getInstance()->createConstantBuffers(*context);
    zge::GlobalConstantBuffers::getInstance()->init();
    context->initDefaultStates();
    RenderMaterialGroup::graphicsMode.loadList("materials/fancy.json");
    WorkerPool::init(4);
    {
        GeneratedWorld world(kSeed, GeneratorType::Infinite);
        for (int x = -kViewChunks - 1; x <= kViewChunks; ++x) {
            for (int z = -kViewChunks - 1; z <= kViewChunks; ++z) {
                world.load(ChunkPos(x, z));
            }
        }
        for (int x = -kViewChunks; x < kViewChunks; ++x) {
            for (int z = -kViewChunks; z < kViewChunks; ++z) {
                world.decorate(ChunkPos(x, z));
            }
        }
        ServingChunkSource serving(*world.cache);
        TileSource region(world.level, world.dimension, serving, false, false);
        std::unique_ptr<TestPlayer> player = TestPlayer::make(world.level, "Rowan", 1, true);
        player->region = &region;
        player->setPos(Vec3(0.5f, static_cast<float>(region.getHeightmap(0, 0)) + 3.62f, 0.5f));
        player->posOld = player->pos;
        player->xRot = player->xRotO = 15.0f;
        world.dimension.updateLightRamp();
        {
            BenchLevelRenderer renderer(*player);
            renderer.setLevel(&world.level);
            zge::projectionMatrixStack.getTop() =
                zge::Matrix::perspective(70.0f, 854.0f / 480.0f, 0.05f, kViewChunks * 16 * 1.2f);
            zge::projectionMatrixStack.makeDirty();
            zge::Matrix view;
            view.rotate(player->xRot, Vec3(1, 0, 0));
            view.rotate(player->yRot + 180.0f, Vec3(0, 1, 0));
            zge::viewMatrixStack.getTop() = view;
            zge::viewMatrixStack.makeDirty();
            Frustum frustum = GameRenderer::makeFrustum(zge::projectionMatrixStack.getTop() * view);
            frustum.origin = player->pos;
            // Every chunk built before the timing starts.
            for (int i = 0; i < 200; ++i) {
                renderer.render(*player, frustum, 1.0f);
                for (BackgroundWorker* worker : WorkerPool::instance()->getWorkers(WorkerRole::Streaming)) {
                    worker->sync();
                }
            }
            size_t drawn = 0;
            size_t indices = 0;
            uint64_t draws = 0;
            for (auto _ : state) {
                const uint64_t drawsBefore = context->getDrawCount();
                renderer.render(*player, frustum, 1.0f);
                glFinish();
                draws = context->getDrawCount() - drawsBefore;
                drawn = 0;
                indices = 0;
                for (int layer = 0; layer < kTerrainLayerCount; ++layer) {
                    for (const RenderChunk* chunk : renderer.getLayerList(static_cast<TerrainLayer>(layer))) {
                        ++drawn;
                        indices += static_cast<size_t>(chunk->layerRanges[static_cast<size_t>(layer)].second);
                    }
                }
            }
            // A frame that lists chunks and draws none has lost its materials
            // or its device: its time says nothing.
            if (drawn > 0 && draws < drawn) {
                state.SkipWithError("listed chunk layers were not drawn");
            }
            state.counters["chunk_layers_drawn"] = static_cast<double>(drawn);
            state.counters["draw_calls"] = static_cast<double>(draws);
            state.counters["terrain_indices"] = static_cast<double>(indices);
        }
    }
    WorkerPool::shutdown();
    RenderMaterialGroup::graphicsMode.onAppSuspended();
    zge::ShaderGroup::getInstance().clear();
    zge::QuadIndexBuffer::get().reset();
    zge::ConstantBufferMetaDataManager::destroyInstance();
    zge::GlobalConstantBuffers::destroyInstance();
    zge::GlobalConstantBufferManager::destroyInstance();
    zge::RenderDevice::destroyInstance();
}

BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace
