/*
 * Maps primitive types to their tightly packed byte sizes, and type names back to types.
 */
#include "Renderer/HAL/Base/ShaderPrimitiveTypeHelper.h"

#include "Renderer/Assert.h"

#include <string>

uint32_t zge::ShaderPrimitiveTypeHelper::sizeInBytesFromShaderPrimitiveType(ShaderPrimitiveTypes type) {
    switch (type) {
    case ShaderPrimitiveTypes::Float1:
    case ShaderPrimitiveTypes::Int1: return 4;
    case ShaderPrimitiveTypes::Float2:
    case ShaderPrimitiveTypes::Int2: return 8;
    case ShaderPrimitiveTypes::Float3:
    case ShaderPrimitiveTypes::Int3: return 12;
    case ShaderPrimitiveTypes::Float4:
    case ShaderPrimitiveTypes::Int4:
    case ShaderPrimitiveTypes::Matrix2x2: return 16;
    // Nine floats without padding, the size setData copies from a glm::mat3; the std140 layout
    // would take 48 bytes, with each column padded to 16.
    case ShaderPrimitiveTypes::Matrix3x3: return 36;
    case ShaderPrimitiveTypes::Matrix4x4: return 64;
    default: break;
    }
    ZGE_ASSERT(false, "Unknown shaderPrimitiveType: " + std::to_string(static_cast<int>(type)));
    return 0;
}

std::optional<zge::ShaderPrimitiveTypes> zge::ShaderPrimitiveTypeHelper::fromName(std::string_view name) {
    // A name's position in the table is taken as the enumerator's value, so the table and the
    // enumeration must keep the same order.
    for (size_t i = 0; i < kShaderPrimitiveTypeNames.size(); ++i) {
        if (kShaderPrimitiveTypeNames[i] == name) {
            return static_cast<ShaderPrimitiveTypes>(i);
        }
    }
    return std::nullopt;
}
