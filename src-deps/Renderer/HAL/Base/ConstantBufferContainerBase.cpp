/*
 * Turns uniform metadata into typed constants that write straight into one byte array, the shadow
 * copy. The calls go in order: reserveShaderConstants sizes the array, addShaderParameter collects
 * the descriptions, and registerShaderParameter makes a typed object for a description and binds
 * it to its bytes. From then on setData changes the array and marks its constant dirty, and
 * isDirty combines those marks for the whole container.
 */
#include "Renderer/HAL/Base/ConstantBufferContainerBase.h"

#include "Renderer/Assert.h"
#include "Renderer/UniformMetaData.h"

#include <algorithm>

void zge::ConstantBufferContainerBase::reserveShaderConstants(size_t count, uint32_t size) {
    shaderConstants.clear();
    shaderConstants.reserve(count);
    // Until a constant is written, getData yields zeros. A fresh CURRENT_COLOR therefore reads (0,
    // 0, 0, 0), which differs from the starting colour (0, 0, 0, 1), so the first refresh writes
    // it.
    shadow.assign(size, 0);
}

void zge::ConstantBufferContainerBase::addShaderParameter(const UniformMetaData& metadata) {
    // The first description of a name wins; a later one with another offset or type is dropped
    // without an assertion.
    const bool known = std::any_of(reflectedParameters.begin(), reflectedParameters.end(),
                                   [&](const ShaderConstantBase& p) { return p.name == metadata.name; });
    if (known) {
        return;
    }
    ShaderConstantBase parameter;
    parameter.name = metadata.name;
    parameter.numberOfElements = 1;
    parameter.byteOffset = metadata.byteOffset;
    parameter.shaderPrimitiveType = metadata.type;
    reflectedParameters.push_back(std::move(parameter));
}

namespace {

template <typename T>
std::unique_ptr<zge::ShaderConstant> _make() {
    return std::make_unique<T>();
}

} // namespace

void zge::ConstantBufferContainerBase::registerShaderParameter(const ShaderConstantBase& parameter) {
    std::unique_ptr<ShaderConstant> constant;
    // The class chosen here fixes how many bytes setData copies, while the range check below takes
    // its size from the parameter's type. Each case must pair the two correctly, or a write could
    // pass the check and still overrun.
    switch (parameter.shaderPrimitiveType) {
    case ShaderPrimitiveTypes::Float1: constant = _make<ShaderConstantFloat1>(); break;
    case ShaderPrimitiveTypes::Float2: constant = _make<ShaderConstantFloat2>(); break;
    case ShaderPrimitiveTypes::Float3: constant = _make<ShaderConstantFloat3>(); break;
    case ShaderPrimitiveTypes::Float4: constant = _make<ShaderConstantFloat4>(); break;
    case ShaderPrimitiveTypes::Int1: constant = _make<ShaderConstantInt1>(); break;
    case ShaderPrimitiveTypes::Int2: constant = _make<ShaderConstantInt2>(); break;
    case ShaderPrimitiveTypes::Int3: constant = _make<ShaderConstantInt3>(); break;
    case ShaderPrimitiveTypes::Int4: constant = _make<ShaderConstantInt4>(); break;
    case ShaderPrimitiveTypes::Matrix2x2: constant = _make<ShaderConstantMatrix2x2>(); break;
    case ShaderPrimitiveTypes::Matrix3x3: constant = _make<ShaderConstantMatrix3x3>(); break;
    case ShaderPrimitiveTypes::Matrix4x4: constant = _make<ShaderConstantMatrix4x4>(); break;
    default:
        ZGE_ASSERT(false, "Unknown shaderConstantBase.shaderPrimitiveType: " +
                              std::to_string(static_cast<int>(parameter.shaderPrimitiveType)));
        return;
    }
    // The end may touch the end of the shadow copy: with 80 bytes, a Matrix4x4 at offset 16 ends
    // at 80 and fits, while one at offset 20 ends at 84 and is refused.
    const uint32_t size =
        ShaderPrimitiveTypeHelper::sizeInBytesFromShaderPrimitiveType(parameter.shaderPrimitiveType);
    // The metadata sizes the shadow copy to hold every constant; a parameter
    // past its end would write outside it.
    if (parameter.byteOffset + size > shadow.size()) {
        ZGE_ASSERT(false, "Shader constant " + parameter.name + " lies outside its constant buffer");
        return;
    }
    constant->name = parameter.name;
    constant->byteOffset = parameter.byteOffset;
    constant->numberOfElements = parameter.numberOfElements;
    constant->bindData(shadow.data() + parameter.byteOffset);
    // The vector holds owning pointers, so growing it does not move the constants, and pointers
    // from findShaderConstant survive later registrations.
    shaderConstants.push_back(std::move(constant));
}

// The container keeps ownership; reserveShaderConstants destroys the object behind a pointer
// returned earlier.
zge::ShaderConstant*
zge::ConstantBufferContainerBase::findShaderConstant(const std::string& constantName) const {
    for (const auto& constant : shaderConstants) {
        if (constant->name == constantName) {
            return constant.get();
        }
    }
    return nullptr;
}

bool zge::ConstantBufferContainerBase::isDirty() const {
    return std::any_of(shaderConstants.begin(), shaderConstants.end(),
                       [](const std::unique_ptr<ShaderConstant>& c) { return c->dirty; });
}

void zge::ConstantBufferContainerBase::clearDirty() {
    for (auto& constant : shaderConstants) {
        constant->dirty = false;
    }
}
