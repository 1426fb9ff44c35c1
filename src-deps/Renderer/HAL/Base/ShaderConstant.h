#pragma once

#include "Renderer/HAL/Base/ShaderPrimitiveTypeHelper.h"
#include "Renderer/HAL/Enums/ShaderPrimitiveTypes.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <cstring>
#include <string>

namespace zge {

// A named constant of a constant buffer: where it lies and what it is.
struct ShaderConstantBase {
    std::string name;
    uint32_t numberOfElements = 1;
    uint32_t byteOffset = 0;
    ShaderPrimitiveTypes shaderPrimitiveType = ShaderPrimitiveTypes::UnknownPrimitiveType;
    bool dirty = false;

    virtual ~ShaderConstantBase() = default;
};

// A constant that writes into its container's shadow copy.
class ShaderConstant : public ShaderConstantBase {
public:
    // Where the constant's bytes lie in the shadow copy; set by the
    // container, stable for the container's life.
    void bindData(uint8_t* address) { data = address; }

protected:
    uint8_t* data = nullptr;
};

// One typed constant. Writing copies the type's bytes to the shadow copy
// and marks the constant dirty, so that its container uploads at the next
// sync.
template <ShaderPrimitiveTypes Type, typename Value>
class ShaderConstantWithData : public ShaderConstant {
public:
    static constexpr ShaderPrimitiveTypes kType = Type;
    static_assert(sizeof(Value) == (Type == ShaderPrimitiveTypes::Matrix3x3   ? 36
                                    : Type == ShaderPrimitiveTypes::Matrix4x4 ? 64
                                    : Type == ShaderPrimitiveTypes::Matrix2x2 ? 16
                                                                              : sizeof(Value)));

    ShaderConstantWithData() { shaderPrimitiveType = Type; }

    void setData(const Value& value) {
        std::memcpy(data, &value, sizeof(Value));
        dirty = true;
    }
    Value getData() const {
        Value value;
        std::memcpy(&value, data, sizeof(Value));
        return value;
    }
};

using ShaderConstantFloat1 = ShaderConstantWithData<ShaderPrimitiveTypes::Float1, float>;
using ShaderConstantFloat2 = ShaderConstantWithData<ShaderPrimitiveTypes::Float2, glm::vec2>;
using ShaderConstantFloat3 = ShaderConstantWithData<ShaderPrimitiveTypes::Float3, glm::vec3>;
using ShaderConstantFloat4 = ShaderConstantWithData<ShaderPrimitiveTypes::Float4, glm::vec4>;
using ShaderConstantInt1 = ShaderConstantWithData<ShaderPrimitiveTypes::Int1, int32_t>;
using ShaderConstantInt2 = ShaderConstantWithData<ShaderPrimitiveTypes::Int2, glm::ivec2>;
using ShaderConstantInt3 = ShaderConstantWithData<ShaderPrimitiveTypes::Int3, glm::ivec3>;
using ShaderConstantInt4 = ShaderConstantWithData<ShaderPrimitiveTypes::Int4, glm::ivec4>;
using ShaderConstantMatrix2x2 = ShaderConstantWithData<ShaderPrimitiveTypes::Matrix2x2, glm::mat2>;
using ShaderConstantMatrix3x3 = ShaderConstantWithData<ShaderPrimitiveTypes::Matrix3x3, glm::mat3>;
using ShaderConstantMatrix4x4 = ShaderConstantWithData<ShaderPrimitiveTypes::Matrix4x4, glm::mat4>;

// `constant` as the typed constant T when it is one, else null.
template <typename T>
T* shaderConstantAs(ShaderConstant* constant) {
    return constant != nullptr && constant->shaderPrimitiveType == T::kType ? static_cast<T*>(constant)
                                                                            : nullptr;
}

} // namespace zge
