#pragma once

#include <cstdint>

namespace zge {

enum class PrimitiveMode : uint8_t {
    None = 0,     // a mesh in this mode is never loaded
    QuadList = 1, // four vertices a quad, drawn through the shared quad index buffer
    TriangleList = 2,
    TriangleStrip = 3,
    LineList = 4,
    LineStrip = 5,
};

} // namespace zge
