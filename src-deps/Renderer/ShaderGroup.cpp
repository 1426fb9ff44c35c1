/*
 * Finds or builds shader programs and the pairs linked from them, so materials with equal paths
 * and defines share one pair. getProgramPair searches the existing pairs first and falls back to
 * getShaderProgram for each half, which loads the source and puts the prelude in front of it.
 * Returned references stay valid until clear.
 */
#include "Renderer/ShaderGroup.h"

#include "Core/Debug/Log.h"
#include "Core/Platform/AppPlatform.h"
#include "Renderer/HAL/GL/ShaderGL.h"
#include "Renderer/HAL/GL/ShaderProgramGL.h"

zge::ShaderGroup& zge::ShaderGroup::getInstance() {
    static const std::unique_ptr<ShaderGroup> instance = std::make_unique<ShaderGroup>();
    return *instance;
}

zge::ShaderGL& zge::ShaderGroup::getProgramPair(RenderContextGL& context, const std::string& prelude,
                                                const std::string& vertexPath,
                                                const std::string& fragmentPath) {
    for (const auto& pair : programPairs) {
        if (pair->isBuiltFrom(prelude, vertexPath, fragmentPath)) {
            return *pair;
        }
    }
    ShaderProgramGL& vertex = getShaderProgram(context, ShaderType::Vertex, vertexPath, prelude);
    ShaderProgramGL& fragment = getShaderProgram(context, ShaderType::Fragment, fragmentPath, prelude);
    programPairs.push_back(std::make_unique<ShaderGL>(context, vertex, fragment));
    return *programPairs.back();
}

zge::ShaderProgramGL& zge::ShaderGroup::getShaderProgram(RenderContextGL& context, ShaderType type,
                                                         const std::string& path,
                                                         const std::string& prelude) {
    // The prelude is part of the key, so one file with two sets of defines makes two programs.
    const std::string key = path + prelude;
    if (auto found = programs.find(key); found != programs.end()) {
        return *found->second;
    }
    std::string source;
    std::string fileName;
    if (path.find_first_of("\n\r") != std::string::npos) {
        source = path;
    } else {
        const AppPlatform* platform = AppPlatform::instance();
        // A missing platform is handled like a missing file: the source is empty and the failure
        // is logged.
        source = platform != nullptr ? platform->readAssetFile(path) : std::string();
        fileName = path;
        if (source.empty()) {
            Log::write("\nProgram not found: \"" + path + "\"\n\n", "ShaderGroup");
        }
    }
    auto program = std::make_unique<ShaderProgramGL>(context, type, prelude + source, key, fileName);
    // Taken before the move; the program itself stays at its heap address, so the reference also
    // survives a rehash of the map.
    ShaderProgramGL& made = *program;
    programs.insert_or_assign(key, std::move(program));
    return made;
}

void zge::ShaderGroup::clear() {
    // Pairs go first, because they were built from references to the programs.
    programPairs.clear();
    programs.clear();
    programs.rehash(8);
}
