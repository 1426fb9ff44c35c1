#pragma once

#include "Renderer/HAL/Base/VertexFormat.h"

#include <compare>
#include <cstdint>

namespace zge {

// What an input layout is made for: a vertex format and the id of a vertex
// program's input list. Ordered by the format's fields, then the id.
struct InputLayoutKey {
    VertexFormat format;
    int32_t shaderInputId = 0;

    auto operator<=>(const InputLayoutKey&) const = default;
};

} // namespace zge
