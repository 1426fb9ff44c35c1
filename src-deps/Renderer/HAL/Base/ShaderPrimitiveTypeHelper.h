#pragma once

#include "Renderer/HAL/Enums/ShaderPrimitiveTypes.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace zge::ShaderPrimitiveTypeHelper {

// 4, 8, 12, 16 for Float1-4 and Int1-4, 16, 36, 64 for the matrices. A type
// without data raises "Unknown shaderPrimitiveType: " and gives 0.
uint32_t sizeInBytesFromShaderPrimitiveType(ShaderPrimitiveTypes type);

// The type of that exact name, or none.
std::optional<ShaderPrimitiveTypes> fromName(std::string_view name);

} // namespace zge::ShaderPrimitiveTypeHelper
