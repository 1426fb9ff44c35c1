/*
 * Composes a shader profile name from a stage prefix, a shader model and, for the 9_x levels, a
 * suffix.
 */
#include "Renderer/HAL/Base/ShaderProgramBase.h"

#include "Renderer/Assert.h"

std::string zge::getShaderModelSuffix(FeatureLevel level) {
    switch (level) {
    case FeatureLevel::Level_9_1: return "_level_9_1";
    case FeatureLevel::Level_9_2: return "_level_9_2";
    case FeatureLevel::Level_9_3: return "_level_9_3";
    case FeatureLevel::Level_10_0:
    case FeatureLevel::Level_10_1:
    case FeatureLevel::Level_11_0:
    case FeatureLevel::Level_11_1: return "";
    }
    // Only a value outside the enumeration gets here; its empty suffix makes the profile read like
    // that of level 10_0.
    ZGE_ASSERT(false, "Unknown mFeatureLevel: " + std::to_string(static_cast<uint32_t>(level)));
    return "";
}

std::string zge::getShaderProfileType(ShaderType type) {
    switch (type) {
    case ShaderType::Vertex: return "vs";
    case ShaderType::Fragment: return "ps";
    }
    ZGE_ASSERT(false, "Unknown shaderType: " + std::to_string(static_cast<int>(type)));
    return "";
}

std::string zge::getShaderProfile(ShaderType type, FeatureLevel level) {
    // The 9_x levels and 10_0 share this model and differ by suffix alone: a vertex stage gives
    // "vs_4_0_level_9_1" at 9_1, "vs_4_0" at 10_0 and "vs_4_1" at 10_1.
    const char* model = "4_0";
    if (level == FeatureLevel::Level_10_1) {
        model = "4_1";
    } else if (level == FeatureLevel::Level_11_0 || level == FeatureLevel::Level_11_1) {
        model = "5_0";
    }
    return getShaderProfileType(type) + "_" + model + getShaderModelSuffix(level);
}
