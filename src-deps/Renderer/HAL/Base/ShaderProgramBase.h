#pragma once

#include "Renderer/HAL/Enums/FeatureLevel.h"
#include "Renderer/HAL/Enums/ShaderType.h"

#include <string>

namespace zge {

// The stage-independent part of a compiled program.
class ShaderProgramBase {
public:
    ShaderProgramBase(ShaderType type, std::string key, std::string path)
        : key(std::move(key)), path(std::move(path)), shaderType(type) {}
    virtual ~ShaderProgramBase() = default;

    // The shader path followed by the define prelude it was built with.
    const std::string& getKey() const { return key; }
    // The source's path below the data folder; empty for a source given as
    // text.
    const std::string& getPath() const { return path; }
    ShaderType getShaderType() const { return shaderType; }

protected:
    std::string key;
    std::string path;
    ShaderType shaderType;
};

// The profile a stage is built for at a feature level, such as "vs_5_0" or
// "ps_4_0_level_9_3". GL compiles every profile as GLSL 3.30; the name
// labels the program's log lines.
std::string getShaderModelSuffix(FeatureLevel level);
std::string getShaderProfileType(ShaderType type);
std::string getShaderProfile(ShaderType type, FeatureLevel level);

} // namespace zge
