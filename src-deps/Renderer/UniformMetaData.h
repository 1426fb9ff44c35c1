#pragma once

#include "Renderer/HAL/Enums/ShaderPrimitiveTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zge {

struct ConstantBufferMetaData;

// One constant of a described buffer.
struct UniformMetaData {
    uint32_t numberOfElements = 1;
    uint32_t byteOffset = 0;
    ShaderPrimitiveTypes type = ShaderPrimitiveTypes::UnknownPrimitiveType;
    const ConstantBufferMetaData* constantBuffer = nullptr;
    std::string name;
};

// One constant buffer as "shaders/uniforms.json" describes it: its constants
// in file order.
struct ConstantBufferMetaData {
    std::string name;
    std::vector<UniformMetaData> uniforms;

    // The byte size of the buffer: the end of its last constant rounded up
    // to 16, 0 without constants.
    uint32_t getRequiredSpaceForUniforms() const;
    const UniformMetaData* findUniform(const std::string& uniformName) const;
};

} // namespace zge
