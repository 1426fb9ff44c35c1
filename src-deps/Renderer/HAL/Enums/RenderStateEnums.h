#pragma once

#include <cstdint>

namespace zge {

enum class ComparisonFunc : uint8_t {
    Equal = 0,
    NotEqual = 1,
    Always = 2,
    Less = 3,
    Greater = 4,
    GreaterEqual = 5,
    LessEqual = 6,
};

enum class BlendFactor : uint8_t {
    DestColor = 0,
    SourceColor = 1,
    Zero = 2,
    One = 3,
    OneMinusDestColor = 4,
    OneMinusSrcColor = 5,
    SourceAlpha = 6,
    DestAlpha = 7,
    OneMinusSrcAlpha = 8,
};

enum class StencilOp : uint8_t {
    Keep = 1,
    Replace = 3,
};

// The flags a material may carry; a material holds a set of them as bits.
enum class RenderState : int32_t {
    DisableDepthTest = 1,
    Blending = 2,
    PolygonOffset = 3,
    DisableCulling = 4,
    DisableColorWrite = 5,
    DisableDepthWrite = 6,
    StencilWrite = 7, // accepted; sets no state of its own
    InvertCulling = 8,
    EnableStencilTest = 9,
};

// Which faces are culled. The engine's front faces are counter-clockwise on
// screen.
enum class CullMode : uint8_t {
    None = 0,
    Front = 1,
    Back = 2,
};

} // namespace zge
