// CPU cost of one draw call: 10,000 small static meshes a frame drawn
// through Mesh::render with one material, against a bare GL loop that binds
// each mesh's vertex array and draws it with the same program. Both end the
// frame with glFinish, so the figure includes llvmpipe's rasterising of the
// tiny quads; the difference between the two is the engine's own cost.
//   build/bench/bench/bench_renderer --benchmark_filter=DrawCall

#include "Core/Platform/AppPlatform.h"
#include "Renderer/ConstantBufferMetaDataManager.h"
#include "Renderer/GlobalConstantBufferManager.h"
#include "Renderer/GlobalConstantBuffers.h"
#include "Renderer/HAL/GL/EGLOffscreenSurface.h"
#include "Renderer/HAL/GL/ShaderGL.h"
#include "Renderer/Mesh.h"
#include "Renderer/QuadIndexBuffer.h"
#include "Renderer/RenderDevice.h"
#include "Renderer/RenderMaterial.h"
#include "Renderer/ShaderGroup.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <json/json.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kMeshes = 10000;

// Reads the repository's data folder (or $KUBRIN_ASSET_ROOT).
class BenchPlatform : public AppPlatform {
public:
    BenchPlatform() {
        const char* root = std::getenv("KUBRIN_ASSET_ROOT");
        assetRoot = root != nullptr
                        ? std::string(root) + "/"
                        : (std::filesystem::path(__FILE__).parent_path() / "../../data/").string();
    }
    std::string readAssetFile(const std::string& path) const override {
        return AppPlatform::readAssetFile(assetRoot + path);
    }
    std::string getAssetRoot() const override { return assetRoot; }
    std::string getImagePath(const std::string& name, bool) const override { return assetRoot + name; }
    void loadPNG(TextureData&, const std::string&, bool) const override {}
    void handleDeviceLost() override {}
    std::string getLocale() const override { return "en_US"; }
    std::string getGraphicsVendor() const override { return {}; }
    std::string getGraphicsRenderer() const override { return {}; }
    std::string getGraphicsVersion() const override { return {}; }
    std::string getGraphicsExtensions() const override { return {}; }
    void pickImage(ImagePickingCallback& callback) override { callback.onImagePickCanceled(); }
    std::string getStoragePath() const override { return "."; }
    std::string getApplicationId() const override { return "bench"; }
    std::string getDeviceId() const override { return "bench"; }
    std::string createUUID() override { return std::string(32, '0'); }
    bool isFirstLaunch() const override { return false; }
    bool shouldSendHardwareInfo() const override { return false; }
    bool isTablet() const override { return false; }

private:
    std::string assetRoot;
};

// The engine started as the client starts it, over a 256 x 256 offscreen
// frame, with 10,000 two-triangle meshes of 4 by 4 pixels each.
struct Scene {
    BenchPlatform platform;
    std::unique_ptr<zge::EGLOffscreenSurface> surface = zge::EGLOffscreenSurface::create();
    zge::RenderContextGL* context = nullptr;
    zge::RenderMaterial material;
    std::vector<zge::Mesh> meshes;
    std::vector<std::vector<float>> vertices;

    Scene() {
        if (!surface) {
            return;
        }
        zge::RenderDevice::setInstance(std::make_unique<zge::RenderDevice>());
        context = zge::RenderDevice::getInstance()->getRenderContext();
        context->createDeviceResources(*surface);
        context->createWindowSizeDependentResources(256, 256, 1, 1);
        zge::GlobalConstantBufferManager::setInstance(std::make_unique<zge::GlobalConstantBufferManager>());
        zge::GlobalConstantBuffers::setInstance(std::make_unique<zge::GlobalConstantBuffers>());
        zge::ConstantBufferMetaDataManager::setInstance(
            std::make_unique<zge::ConstantBufferMetaDataManager>());
        zge::ConstantBufferMetaDataManager::getInstance()->loadJsonFile(
            platform.readAssetFile("shaders/uniforms.json"));
        zge::GlobalConstantBufferManager::getInstance()->createConstantBuffers(*context);
        zge::GlobalConstantBuffers::getInstance()->init();
        context->initDefaultStates();
        Json::Value definition;
        definition["vertexShader"] = "shaders/color.vertex";
        definition["fragmentShader"] = "shaders/color.fragment";
        definition["states"].append("DisableDepthTest");
        material = zge::RenderMaterial(definition, zge::RenderMaterial());

        zge::VertexFormat format;
        format.enableField(zge::VertexField::POSITION);
        format.enableField(zge::VertexField::COLOR);
        for (int i = 0; i < kMeshes; ++i) {
            const float x = -1.0f + static_cast<float>(i % 64) / 32.0f;
            const float y = -1.0f + static_cast<float>((i / 64) % 64) / 32.0f;
            const float s = 1.0f / 32.0f;
            const float color = 0.0f;
            std::vector<float> v = {x, y, 0, color, x + s, y,     0, color, x + s, y + s, 0, color,
                                    x, y, 0, color, x + s, y + s, 0, color, x,     y + s, 0, color};
            // The colour channel's bytes: opaque white.
            for (size_t c = 3; c < v.size(); c += 4) {
                const uint32_t white = 0xFFFFFFFFu;
                std::memcpy(&v[c], &white, 4);
            }
            meshes.emplace_back(format, 6, 0, 0, zge::PrimitiveMode::TriangleList,
                                reinterpret_cast<const uint8_t*>(v.data()), false);
            vertices.push_back(std::move(v));
        }
    }

    ~Scene() {
        meshes.clear();
        material = zge::RenderMaterial();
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

void BM_DrawCallMeshRender(benchmark::State& state) {
    Scene& s = scene();
    if (s.context == nullptr) {
        state.SkipWithError("no headless GL context");
        return;
    }
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        for (const zge::Mesh& mesh : s.meshes) {
            mesh.render(&s.material);
        }
        glFinish();
    }
    state.counters["ns_per_draw"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kMeshes,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DrawCallMeshRender)->Unit(benchmark::kMillisecond);

void BM_DrawCallBareGL(benchmark::State& state) {
    Scene& s = scene();
    if (s.context == nullptr) {
        state.SkipWithError("no headless GL context");
        return;
    }
    // The same buffers, program and uniform blocks, one vertex array each.
    const GLuint program = s.material.shader->getProgramObject();
    std::vector<GLuint> arrays(kMeshes);
    glGenVertexArrays(kMeshes, arrays.data());
    for (int i = 0; i < kMeshes; ++i) {
        glBindVertexArray(arrays[static_cast<size_t>(i)]);
        glBindBuffer(GL_ARRAY_BUFFER, s.meshes[static_cast<size_t>(i)].getVertexBuffer().getBufferObject());
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 16, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, 16, reinterpret_cast<const void*>(12));
    }
    glUseProgram(program);
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        for (GLuint array : arrays) {
            glBindVertexArray(array);
            glDrawArrays(GL_TRIANGLES, 0, 6);
        }
        glFinish();
    }
    glDeleteVertexArrays(kMeshes, arrays.data());
    // The engine's records no longer match GL's bindings.
    s.context->lastInputLayoutKey = {};
    glBindVertexArray(0);
    state.counters["ns_per_draw"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kMeshes,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DrawCallBareGL)->Unit(benchmark::kMillisecond);

} // namespace
