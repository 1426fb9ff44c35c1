#pragma once

#include "Renderer/HAL/Base/ShaderProgramBase.h"

#include <cstdint>
#include <string>

namespace zge {

class RenderContextGL;

// One compiled GLSL stage. The source is the material's define prelude
// followed by the file's text; the version line goes in front of both.
// A source that does not compile is logged and leaves no shader object.
class ShaderProgramGL : public ShaderProgramBase {
public:
    static constexpr const char* kVersionLine = "#version 330 core\n";

    ShaderProgramGL(RenderContextGL& context, ShaderType type, const std::string& source, std::string key,
                    std::string path);
    ~ShaderProgramGL() override;
    ShaderProgramGL(const ShaderProgramGL&) = delete;
    ShaderProgramGL& operator=(const ShaderProgramGL&) = delete;

    uint32_t getShaderObject() const { return shader; }
    bool isCompiled() const { return shader != 0; }
    // The profile this stage was asked for (see getShaderProfile).
    const std::string& getProfile() const { return profile; }

private:
    uint32_t shader = 0;
    std::string profile;
};

} // namespace zge
