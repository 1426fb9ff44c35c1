/*
 * Names the two shader stages, numbered from 0.
 */
#pragma once

#include <cstdint>

namespace zge {

enum class ShaderType : uint8_t {
    Vertex = 0,
    Fragment = 1,
};

} // namespace zge
