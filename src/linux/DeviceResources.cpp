/*
 * Works out the pixel size of the frame's target from the window's size, its pixel scale and the
 * adapter, and clears that target when a frame begins. setAdapter looks up the adapter's reduction
 * but rebuilds nothing, so it has to come before setWindow for a new window to get it. The setters
 * of size and scale end in createWindowSizeDependentResources, which does nothing until setWindow
 * has run once. The stored scales are the reduced ones, and the context gets the same values.
 */
#include "linux/DeviceResources.h"

#include "Renderer/HAL/GL/RenderContextGL.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

constexpr float kTwoThirds = 2.0f / 3.0f;

constexpr std::array<DeviceResources::RenderScale, 11> kRenderScales{{
    {"Adreno 225", kTwoThirds, 1280, 720},
    {"Adreno 302", 0.5f, 1280, 720},
    {"Adreno 304", kTwoThirds, 1280, 720},
    {"Adreno 305", kTwoThirds, 1280, 720},
    {"Adreno 306", kTwoThirds, 1280, 720},
    {"Adreno 320", kTwoThirds, 1920, 1080},
    {"Adreno 330", kTwoThirds, 1920, 1080},
    {"Adreno 405", 1.0f, 1920, 1080},
    {"Adreno 418", 1.0f, 1920, 1080},
    {"Adreno 420", 1.0f, 1920, 1080},
    {"Adreno 430", 1.0f, 1920, 1080},
}};

} // namespace

const DeviceResources::RenderScale* DeviceResources::findRenderScale(std::string_view description) {
    for (const RenderScale& row : kRenderScales) {
        if (description.find(row.pattern) != std::string_view::npos) {
            return &row;
        }
    }
    return nullptr;
}

// Works in place, so the caller passes the window's own scale each time; a scale already reduced
// would shrink twice. With the Adreno 320 row a scale of 1.5 becomes 1 on a 1920 x 1080 display
// and stays 1.5 on a 1280 x 720 one.
void DeviceResources::applyRenderScale(const RenderScale* entry, int32_t longSide, int32_t shortSide,
                                       float& horizontal, float& vertical) {
    if (entry != nullptr && entry->scale != 0.0f && longSide >= entry->minLongSide &&
        shortSide >= entry->minShortSide) {
        horizontal *= entry->scale;
        vertical *= entry->scale;
    }
}

std::string DeviceResources::vendorName(uint32_t vendorId) {
    switch (vendorId) {
    case 0x0A5C:
    case 0x1166:
    case 0x14E4: return "Broadcom";
    case 0x1002:
    case 0x1022: return "AMD";
    case 0x1010: return "VideoLogic";
    case 0x1099:
    case 0x10C3:
    case 0x1249: return "Samsung";
    case 0x10DE: return "nVidia";
    case 0x163C:
    case 0x16E5:
    case 0x8086:
    case 0x8087: return "Intel";
    case 0x5143:
    case 0x4D4F4351: return "Qualcomm";
    default: {
        char text[16];
        std::snprintf(text, sizeof(text), "%u", vendorId);
        return text;
    }
    }
}

std::string DeviceResources::featureLevelName(uint32_t level) {
    switch (level) {
    case 0x9100: return "DirectX 9.1";
    case 0x9200: return "DirectX 9.2";
    case 0x9300: return "DirectX 9.3";
    case 0xA000: return "DirectX 10";
    case 0xA100: return "DirectX 10.1";
    case 0xB000: return "DirectX 11";
    case 0xB100: return "DirectX 11.1";
    default: return "DirectX";
    }
}

DeviceResources::DeviceResources(zge::RenderContextGL& context) : context(context) {}

void DeviceResources::setAdapter(const std::string& description, uint32_t vendorId,
                                 const std::string& vendorText, int32_t displayWidth, int32_t displayHeight) {
    adapterDescription = description;
    vendor = vendorId != 0 ? vendorName(vendorId) : vendorText;
    // Sorting the sides makes the minimums independent of rotation: a 1080 x 1920 display passes a
    // row of 1920 x 1080.
    displayLongSide = std::max(displayWidth, displayHeight);
    displayShortSide = std::min(displayWidth, displayHeight);
    renderScale = findRenderScale(adapterDescription);
}

void DeviceResources::setWindow(float width, float height, float compositionScaleX, float compositionScaleY) {
    windowSet = true;
    logicalWidth = std::max(width, 0.0f);
    logicalHeight = std::max(height, 0.0f);
    scaleX = compositionScaleX;
    scaleY = compositionScaleY;
    applyRenderScale(renderScale, displayLongSide, displayShortSide, scaleX, scaleY);
    createWindowSizeDependentResources();
}

void DeviceResources::setCompositionScale(float compositionScaleX, float compositionScaleY) {
    float x = compositionScaleX;
    float y = compositionScaleY;
    applyRenderScale(renderScale, displayLongSide, displayShortSide, x, y);
    // The stored scale is already reduced, so the new one is compared after its reduction;
    // comparing the raw value would rebuild on each call with an adapter at 0.5.
    if (x != scaleX || y != scaleY) {
        scaleX = x;
        scaleY = y;
        createWindowSizeDependentResources();
    }
}

void DeviceResources::setLogicalSize(float width, float height) {
    if (width != logicalWidth || height != logicalHeight) {
        logicalWidth = std::max(width, 0.0f);
        logicalHeight = std::max(height, 0.0f);
        createWindowSizeDependentResources();
    }
}

void DeviceResources::createWindowSizeDependentResources() {
    if (!windowSet) {
        return;
    }
    // The floor of 1 gives a window of zero size a target of one pixel. Nothing is rounded here:
    // 1000 units at a scale of 2/3 pass on about 666.67.
    outputWidth = std::max(logicalWidth * scaleX, 1.0f);
    outputHeight = std::max(logicalHeight * scaleY, 1.0f);
    context.createWindowSizeDependentResources(outputWidth, outputHeight, scaleX, scaleY);
}

void DeviceResources::beginFrame() {
    context.bindFramebuffer();
    // glClear obeys the scissor box and the write masks, so any left over from the last frame
    // would keep old pixels in place.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(1.0);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // Comes last because the lines above set scissor and masks straight in GL rather than through
    // the context.
    context.initDefaultStates();
}
