#pragma once

#include "Core/Platform/AppPlatformListener.h"
#include "Renderer/HAL/Enums/ShaderType.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace zge {

class RenderContextGL;
class ShaderGL;
class ShaderProgramGL;

// The process-wide cache behind the materials: each program is compiled
// once per (file, define prelude), each vertex and fragment combination
// linked once. Emptied on suspension; the material groups' reloads fill it
// again. Frame thread only.
class ShaderGroup : public AppPlatformListener {
public:
    // The shared instance, made on first use (registering with the platform
    // at priority 1.0).
    static ShaderGroup& getInstance();

    ShaderGL& getProgramPair(RenderContextGL& context, const std::string& prelude,
                             const std::string& vertexPath, const std::string& fragmentPath);
    // A path holding a line break is the source itself; otherwise the source
    // is the asset file of that path (a missing file compiles from the
    // prelude alone).
    ShaderProgramGL& getShaderProgram(RenderContextGL& context, ShaderType type, const std::string& path,
                                      const std::string& prelude);

    void onAppSuspended() override { clear(); }
    // Destroys every pair and program.
    void clear();

    size_t getProgramPairCount() const { return programPairs.size(); }
    size_t getProgramCount() const { return programs.size(); }

private:
    std::vector<std::unique_ptr<ShaderGL>> programPairs;
    std::unordered_map<std::string, std::unique_ptr<ShaderProgramGL>> programs;
};

} // namespace zge
