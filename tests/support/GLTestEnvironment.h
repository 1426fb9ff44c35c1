#pragma once

#include "Core/Debug/Log.h"
#include "Renderer/ConstantBufferMetaDataManager.h"
#include "Renderer/GlobalConstantBufferManager.h"
#include "Renderer/GlobalConstantBuffers.h"
#include "Renderer/GuiScissor.h"
#include "Renderer/HAL/GL/EGLOffscreenSurface.h"
#include "Renderer/MatrixStack.h"
#include "Renderer/QuadIndexBuffer.h"
#include "Renderer/RenderDevice.h"
#include "Renderer/ShaderGroup.h"
#include "support/TestAppPlatform.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The render engine as the client starts it, over a headless GL context
// (Mesa's llvmpipe through EGL): a render device with a 64 x 64 frame, the
// repository's "shaders/uniforms.json" loaded into the constant buffers and
// the six groups set up. Header-only: the engine's and the client's tests
// share it. One EGL context serves the whole test process.
class GLTestEnvironment : public ::testing::Test {
protected:
    static constexpr int kSize = 64;

    // Kept to the process's end, never terminated: terminating unloads
    // Mesa's driver, and the leak checker could then no longer name (and
    // so no longer suppress) the allocations Mesa keeps for itself.
    static zge::EGLOffscreenSurface* surface() {
        static zge::EGLOffscreenSurface* const shared = zge::EGLOffscreenSurface::create().release();
        return shared;
    }

    void SetUp() override {
        ASSERT_NE(surface(), nullptr) << "no headless OpenGL 3.3 context (Mesa's EGL and llvmpipe)";
        zge::RenderDevice::setInstance(std::make_unique<zge::RenderDevice>());
        context = zge::RenderDevice::getInstance()->getRenderContext();
        context->createDeviceResources(*surface());
        ASSERT_TRUE(context->hasDevice());
        context->createWindowSizeDependentResources(kSize, kSize, 1.0f, 1.0f);
        zge::GlobalConstantBufferManager::setInstance(std::make_unique<zge::GlobalConstantBufferManager>());
        zge::GlobalConstantBuffers::setInstance(std::make_unique<zge::GlobalConstantBuffers>());
        zge::ConstantBufferMetaDataManager::setInstance(
            std::make_unique<zge::ConstantBufferMetaDataManager>());
        zge::ConstantBufferMetaDataManager::getInstance()->loadJsonFile(
            platform.readAssetFile("shaders/uniforms.json"));
        zge::GlobalConstantBufferManager::getInstance()->createConstantBuffers(*context);
        zge::GlobalConstantBuffers::getInstance()->init();
        context->initDefaultStates();
    }

    void TearDown() override {
        zge::ShaderGroup::getInstance().clear();
        zge::QuadIndexBuffer::get().reset();
        zge::ConstantBufferMetaDataManager::destroyInstance();
        zge::GlobalConstantBuffers::destroyInstance();
        zge::GlobalConstantBufferManager::destroyInstance();
        zge::RenderDevice::destroyInstance();
        for (zge::MatrixStack* stack :
             {&zge::projectionMatrixStack, &zge::worldMatrixStack, &zge::viewMatrixStack}) {
            while (stack->size() > 1) {
                stack->pop();
            }
            stack->getTop() = zge::identityMatrix;
            stack->makeDirty();
        }
        zge::currentShaderColor = {0.0f, 0.0f, 0.0f, 1.0f};
        zge::currentShaderDarken = {0.0f, 0.0f, 0.0f, 1.0f};
        zge::guiScissor = {};
    }

    void clear(float r, float g, float b, float a) {
        context->bindFramebuffer();
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glStencilMask(0xFF);
        glClearColor(r, g, b, a);
        glClearDepth(1.0);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        // Behind the state records' back: make them re-apply.
        context->initDefaultStates();
    }

    // RGBA of the frame, rows from the bottom as GL reads them.
    std::vector<uint8_t> readFrame() const {
        std::vector<uint8_t> pixels(static_cast<size_t>(kSize) * kSize * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, context->getFramebuffer());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    static std::array<uint8_t, 4> pixelAt(const std::vector<uint8_t>& frame, int x, int y) {
        const size_t i = (static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4;
        return {frame[i], frame[i + 1], frame[i + 2], frame[i + 3]};
    }

    // Writes the frame as a PNG (top row first) into the test's folder.
    static bool writePng(const std::vector<uint8_t>& frame, const std::string& path) {
        std::vector<uint8_t> topFirst(frame.size());
        const size_t row = static_cast<size_t>(kSize) * 4;
        for (int y = 0; y < kSize; ++y) {
            std::copy_n(frame.data() + static_cast<size_t>(kSize - 1 - y) * row, row,
                        topFirst.data() + static_cast<size_t>(y) * row);
        }
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = kSize;
        image.height = kSize;
        image.format = PNG_FORMAT_RGBA;
        return png_image_write_to_file(&image, path.c_str(), 0, topFirst.data(), 0, nullptr) != 0;
    }

    // The log lines `action` writes.
    static std::vector<std::string> captureLog(const std::function<void()>& action) {
        std::vector<std::string> lines;
        Log::Sink previous = Log::setSink([&](std::string_view line) { lines.emplace_back(line); });
        action();
        Log::setSink(std::move(previous));
        return lines;
    }

    // True when `action` raised an assertion whose message begins with
    // `message`.
    static bool raises(const std::function<void()>& action, const std::string& message) {
        for (const std::string& line : captureLog(action)) {
            if (line.rfind("Assertion failed: " + message, 0) == 0) {
                return true;
            }
        }
        return false;
    }

    // The repository's data, with files a test adds in front of them.
    TestAppPlatform platform;
    zge::RenderContextGL* context = nullptr;
};
