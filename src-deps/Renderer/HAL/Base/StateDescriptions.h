#pragma once

#include "Renderer/HAL/Enums/RenderStateEnums.h"

#include <cstdint>

namespace zge {

// The plain descriptions the fixed-function states are built from and
// compared by: a bind is skipped when the description equals the one bound.

struct BlendStateDescription {
    BlendFactor srcFactor = BlendFactor::SourceAlpha;
    BlendFactor dstFactor = BlendFactor::OneMinusSrcAlpha;
    uint8_t colorWriteMask = 0x0F; // bits R G B A = 1 2 4 8
    bool blendEnabled = false;

    bool operator==(const BlendStateDescription&) const = default;
};

struct StencilFaceDescription {
    ComparisonFunc stencilFunc = ComparisonFunc::Always;
    StencilOp stencilDepthFailOp = StencilOp::Keep;
    StencilOp stencilPassOp = StencilOp::Keep;
    StencilOp stencilFailOp = StencilOp::Keep;

    bool operator==(const StencilFaceDescription&) const = default;
};

struct DepthStencilStateDescription {
    bool depthTestEnabled = true;
    bool stencilTestEnabled = false;
    ComparisonFunc depthFunc = ComparisonFunc::Less;
    StencilFaceDescription frontFace;
    StencilFaceDescription backFace;
    uint8_t depthWriteMask = 1; // 1 all, 0 none
    uint32_t stencilReadMask = 0xFFFFFFFF;
    uint32_t stencilWriteMask = 0xFFFFFFFF;
    int32_t stencilRef = 0;
    // When false the render context's current stencil reference is used.
    bool overwroteStencilRef = false;

    bool operator==(const DepthStencilStateDescription&) const = default;
};

struct RasterizerStateDescription {
    float depthBias = 0.0f;
    CullMode cullMode = CullMode::Back;
    bool enableScissorTest = false;

    bool operator==(const RasterizerStateDescription&) const = default;
};

} // namespace zge
