// The bitmap font's layout and meshing: 1,000 distinct chat lines laid out
// into glyph quads and meshed into GPU buffers (what a cache miss costs),
// the same lines drawn from the cache, and 50 coloured lines word-wrapped a
// frame (drawWordWrap turns the cache off for texts with colour codes).
// Uses the fonts rendered into data/images/font.
//   build/bench/bench/bench_client --benchmark_filter=Font

#include "Renderer/ConstantBufferMetaDataManager.h"
#include "Renderer/GlobalConstantBufferManager.h"
#include "Renderer/GlobalConstantBuffers.h"
#include "Renderer/HAL/GL/EGLOffscreenSurface.h"
#include "Renderer/Matrix.h"
#include "Renderer/MatrixStack.h"
#include "Renderer/QuadIndexBuffer.h"
#include "Renderer/RenderDevice.h"
#include "Renderer/ShaderGroup.h"
#include "client/gui/Font.h"
#include "client/renderer/renderer/RenderMaterialGroup.h"
#include "client/renderer/texture/TextureManager.h"
#include "client/renderer/texture/TextureResource.h"
#include "linux/AppPlatform_Linux.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kLines = 1000;

std::string assetRoot() {
    const char* root = std::getenv("KUBRIN_ASSET_ROOT");
    return root != nullptr ? root : (std::filesystem::path(__FILE__).parent_path() / "../../data").string();
}

// Chat as players type it: a name, six to fourteen words, now and then a
// colour code or a letter outside ASCII. Fixed, so every run lays out the
// same texts.
std::vector<std::string> chatLines() {
    static const char* const words[] = {"the",
                                        "creeper",
                                        "is",
                                        "behind",
                                        "you",
                                        "build",
                                        "a",
                                        "house",
                                        "before",
                                        "night",
                                        "who",
                                        "has",
                                        "iron",
                                        "need",
                                        "wood",
                                        "over",
                                        "here",
                                        "diamonds",
                                        "lol",
                                        "ok",
                                        "near",
                                        "spawn",
                                        "village",
                                        "caf\xC3\xA9",
                                        "gr\xC3\xBC\xC3\x9F"
                                        "e",
                                        "\xC2\xA7"
                                        "cwarning\xC2\xA7r",
                                        "\xC2\xA7"
                                        "agreen",
                                        "thanks"};
    constexpr size_t kWords = sizeof(words) / sizeof(words[0]);
    std::vector<std::string> lines;
    uint32_t state = 12345;
    const auto next = [&] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    for (int i = 0; i < kLines; ++i) {
        std::string line = "<Player" + std::to_string(i % 37) + "> ";
        const uint32_t count = 6 + next() % 9;
        for (uint32_t w = 0; w < count; ++w) {
            line += words[next() % kWords];
            line += ' ';
        }
        line += std::to_string(i);
        lines.push_back(std::move(line));
    }
    return lines;
}

// The engine and the client's drawing set-up over a 256 x 256 offscreen
// frame with the screen's projection.
struct Scene {
    std::unique_ptr<AppPlatform_Linux> platform =
        std::make_unique<AppPlatform_Linux>(AppPlatform_Linux::Settings{assetRoot(), "."});
    std::unique_ptr<zge::EGLOffscreenSurface> surface = zge::EGLOffscreenSurface::create();
    zge::RenderContextGL* context = nullptr;
    std::unique_ptr<RenderMaterialGroup> materials;
    std::unique_ptr<TextureManager> textures;
    std::unique_ptr<Font> font;
    std::vector<std::string> lines = chatLines();

    Scene() {
        if (!surface) {
            return;
        }
        // Made before this scene is complete, the engine's own function-local
        // singletons outlive it at exit, when its destructor still uses them.
        zge::QuadIndexBuffer::get();
        zge::ShaderGroup::getInstance();
        zge::RenderDevice::setInstance(std::make_unique<zge::RenderDevice>());
        context = zge::RenderDevice::getInstance()->getRenderContext();
        context->createDeviceResources(*surface);
        context->createWindowSizeDependentResources(256, 256, 1, 1);
        zge::GlobalConstantBufferManager::setInstance(std::make_unique<zge::GlobalConstantBufferManager>());
        zge::GlobalConstantBuffers::setInstance(std::make_unique<zge::GlobalConstantBuffers>());
        zge::ConstantBufferMetaDataManager::setInstance(
            std::make_unique<zge::ConstantBufferMetaDataManager>());
        zge::ConstantBufferMetaDataManager::getInstance()->loadJsonFile(
            platform->readAssetFile("shaders/uniforms.json"));
        zge::GlobalConstantBufferManager::getInstance()->createConstantBuffers(*context);
        zge::GlobalConstantBuffers::getInstance()->init();
        context->initDefaultStates();
        materials = std::make_unique<RenderMaterialGroup>();
        materials->loadList("materials/common.json");
        textures = std::make_unique<TextureManager>(*platform);
        font = std::make_unique<Font>("font/default8.png", *textures, *materials);
        zge::projectionMatrixStack.getTop() = zge::Matrix::ortho(0.0f, 256.0f, 256.0f, 0.0f, -1.0f, 1.0f);
        zge::projectionMatrixStack.makeDirty();
    }

    ~Scene() {
        font.reset();
        textures.reset();
        materials.reset();
        TextureResource::resetBoundTextures();
        zge::ShaderGroup::getInstance().clear();
        zge::QuadIndexBuffer::get().reset();
        zge::ConstantBufferMetaDataManager::destroyInstance();
        zge::GlobalConstantBuffers::destroyInstance();
        zge::GlobalConstantBufferManager::destroyInstance();
        zge::RenderDevice::destroyInstance();
    }
};

Scene& scene() {
    static Scene shared;
    return shared;
}

// The time per line ("10.5us"), from the lines done and the time taken.
void reportPerLine(benchmark::State& state, int linesPerIteration) {
    const double lines = static_cast<double>(state.iterations()) * linesPerIteration;
    state.SetItemsProcessed(static_cast<int64_t>(lines));
    state.counters["per_line"] =
        benchmark::Counter(lines, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FontChatLayoutAndMesh(benchmark::State& state) {
    Scene& s = scene();
    if (!s.font) {
        state.SkipWithError("no headless OpenGL context");
        return;
    }
    size_t vertices = 0;
    for (auto _ : state) {
        for (const std::string& line : s.lines) {
            const TextMesh mesh = s.font->buildTextMesh(line, Color::WHITE);
            for (const TextMesh::Page& page : mesh.pages) {
                vertices += page.mesh.getVertexCount();
            }
        }
    }
    glFinish();
    benchmark::DoNotOptimize(vertices);
    state.counters["vertices_per_line"] =
        static_cast<double>(vertices) / (static_cast<double>(state.iterations()) * kLines);
    reportPerLine(state, kLines);
}
BENCHMARK(BM_FontChatLayoutAndMesh)->Unit(benchmark::kMillisecond);

// The cache at work: the 1,000 lines, already meshed, drawn each frame
// (fewer than 500 fit, so 400 of them are drawn, all hits).
void BM_FontCachedDraw(benchmark::State& state) {
    Scene& s = scene();
    if (!s.font) {
        state.SkipWithError("no headless OpenGL context");
        return;
    }
    constexpr int kDrawn = 400;
    const uint64_t before = s.font->getBuildCount();
    for (auto _ : state) {
        for (int i = 0; i < kDrawn; ++i) {
            s.font->draw(s.lines[static_cast<size_t>(i)], 0.0f, static_cast<float>(i % 25) * 10.0f,
                         Color::WHITE);
        }
        glFinish();
    }
    state.counters["builds"] = static_cast<double>(s.font->getBuildCount() - before);
    reportPerLine(state, kDrawn);
}
BENCHMARK(BM_FontCachedDraw)->Unit(benchmark::kMillisecond);

// 50 chat lines with colour codes word-wrapped at 200 units, drawn with
// their shadows: rebuilt every frame.
void BM_FontWrappedColouredChat(benchmark::State& state) {
    Scene& s = scene();
    if (!s.font) {
        state.SkipWithError("no headless OpenGL context");
        return;
    }
    constexpr int kShown = 50;
    for (auto _ : state) {
        float y = 0.0f;
        for (int i = 0; i < kShown; ++i) {
            const std::string line = "\xC2\xA7"
                                     "e" +
                                     s.lines[static_cast<size_t>(i)];
            y += static_cast<float>(s.font->drawWordWrap(line, 0.0f, y, 200.0f, Color::WHITE, true, false));
            if (y > 240.0f) {
                y = 0.0f;
            }
        }
        glFinish();
    }
    reportPerLine(state, kShown);
}
BENCHMARK(BM_FontWrappedColouredChat)->Unit(benchmark::kMillisecond);

} // namespace
