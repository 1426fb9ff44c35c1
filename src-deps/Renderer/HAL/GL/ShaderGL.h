#pragma once

#include "Renderer/HAL/Base/VertexFormat.h"
#include "Renderer/HAL/Enums/FeatureLevel.h"
#include "Renderer/HAL/Enums/ShaderPrimitiveTypes.h"
#include "Renderer/HAL/Enums/VertexField.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zge {

class ConstantBufferContainerGL;
class RenderContextGL;
class ShaderProgramGL;
struct InputLayoutGL;

// A vertex and a fragment stage linked into one GL program, with what
// introspection found: the vertex inputs it reads (as a registered input
// list) and the binding point of each named uniform block. Binds itself,
// its input layout and its blocks while skipping what is bound.
class ShaderGL {
public:
    struct ConstantBufferBinding {
        ConstantBufferContainerGL* container = nullptr;
        uint32_t vertexRegister = 0;
        uint32_t fragmentRegister = 0;
        uint32_t stageMask = 0; // bit 0 vertex stage, bit 1 fragment stage
    };

    // Links the two stages (which the shader cache owns) and reflects the
    // vertex stage, then the fragment stage.
    ShaderGL(RenderContextGL& context, ShaderProgramGL& vertexProgram, ShaderProgramGL& fragmentProgram);
    ~ShaderGL();
    ShaderGL(const ShaderGL&) = delete;
    ShaderGL& operator=(const ShaderGL&) = delete;

    // Reads one stage: for the vertex stage its inputs, then the uniform
    // blocks the stage uses, then the other uniforms.
    void reflect(RenderContextGL& context, uint32_t stage);
    void reflectConstantBuffers(uint32_t stage);
    void reflectBindableResources(RenderContextGL& context);

    // A vertex-array object for the format. A field the program reads that
    // the format lacks raises "The vertex format didn't have the following
    // field: ..." and is left unread.
    InputLayoutGL* createInputLayout(RenderContextGL& context, const VertexFormat& format);
    void bindInputLayout(RenderContextGL& context, const VertexFormat& format);
    void bindShader(RenderContextGL& context, const VertexFormat& format);

    bool isBuiltFrom(const std::string& prelude, const std::string& vertexPath,
                     const std::string& fragmentPath) const;

    int32_t getShaderInputId() const { return shaderInputId; }
    const std::vector<ConstantBufferBinding>& getConstantBufferBindings() const { return bindings; }
    const ShaderProgramGL& getVertexProgram() const { return *vertexProgram; }
    const ShaderProgramGL& getFragmentProgram() const { return *fragmentProgram; }
    uint32_t getProgramObject() const { return program; }
    bool isLinked() const { return program != 0; }

private:
    int32_t shaderInputId = 0;
    ShaderProgramGL* vertexProgram;
    ShaderProgramGL* fragmentProgram;
    std::vector<ConstantBufferBinding> bindings;
    uint32_t program = 0;
};

// The field of an attribute named `name` (GLSL has no semantic index: the
// name, else the name followed by the index), or none.
std::optional<VertexField> vertexFieldFromSemantic(std::string_view name, uint32_t index);
// The metadata type a GL uniform type counts as: scalars and vectors by
// their width whatever their element type, square matrices by their size,
// other matrices unknown. Anything else raises "Unknown
// shaderTypeDescription.Class: " and gives unknown.
ShaderPrimitiveTypes shaderPrimitiveTypeFromGLType(uint32_t glType);

} // namespace zge
