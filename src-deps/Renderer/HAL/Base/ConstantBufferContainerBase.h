#pragma once

#include "Renderer/HAL/Base/ShaderConstant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zge {

struct UniformMetaData;

// The device-independent part of a constant buffer: its constants and the
// CPU shadow copy they write into. The whole shadow copy is uploaded when
// any constant is dirty.
class ConstantBufferContainerBase {
public:
    ConstantBufferContainerBase() = default;
    virtual ~ConstantBufferContainerBase() = default;
    ConstantBufferContainerBase(const ConstantBufferContainerBase&) = delete;
    ConstantBufferContainerBase& operator=(const ConstantBufferContainerBase&) = delete;

    // Drops the typed constants, reserves room for `count` and sizes the
    // shadow copy to `size` zero bytes. Before any registration only: the
    // typed constants point into the shadow copy.
    void reserveShaderConstants(size_t count, uint32_t size);
    // Appends a parameter unless one of that name exists.
    void addShaderParameter(const UniformMetaData& metadata);
    // Creates the typed constant of the parameter's type over the shadow
    // copy. A type without data raises an assertion and adds nothing.
    void registerShaderParameter(const ShaderConstantBase& parameter);

    // The typed constant of that name, or null.
    ShaderConstant* findShaderConstant(const std::string& name) const;
    bool isDirty() const;
    void clearDirty();

    const std::string& getName() const { return name; }
    void setName(std::string newName) { name = std::move(newName); }
    const std::vector<ShaderConstantBase>& getParameters() const { return reflectedParameters; }
    const std::vector<uint8_t>& getShadow() const { return shadow; }

protected:
    std::vector<ShaderConstantBase> reflectedParameters;
    std::vector<std::unique_ptr<ShaderConstant>> shaderConstants;
    std::vector<uint8_t> shadow;
    std::string name;
    bool mapped = false;
};

} // namespace zge
