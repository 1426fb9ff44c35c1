#pragma once

#include "Renderer/HAL/Base/StateDescriptions.h"
#include "Renderer/HAL/Base/VertexFormat.h"
#include "Renderer/HAL/Enums/RenderStateEnums.h"
#include "Renderer/HAL/GL/BlendStateGL.h"
#include "Renderer/HAL/GL/DepthStencilStateGL.h"
#include "Renderer/HAL/GL/RasterizerStateGL.h"

#include <bitset>
#include <set>
#include <string>
#include <string_view>

namespace Json {
class Value;
}

namespace zge {

class RenderContextGL;
class ShaderGL;

// The whole set-up of one kind of draw: the program pair (compiled with the
// material's defines) and depth, stencil, blend, colour write, culling and
// depth bias. Parsed from a JSON definition on top of a parent; copyable.
class RenderMaterial {
public:
    // Where the shader files of the material files lie once rewritten:
    // "shaders/name" becomes "shaders/glsl/name.glsl".
    static constexpr std::string_view kShaderFolder = "/glsl";
    static constexpr std::string_view kShaderExtension = ".glsl";

    RenderMaterial() = default;
    // A copy of `parent` with the definition applied on top; makes the state
    // objects and asks the shader cache for the program pair.
    RenderMaterial(const Json::Value& definition, const RenderMaterial& parent);

    // Applies the definition's keys without touching the device: what the
    // constructor does before it makes the states and finds the programs.
    // Returns the define prelude.
    std::string applyDefinition(const Json::Value& definition);
    // Adds the definition's defines (and the lower tiers' define) and
    // returns the prelude: "#define NAME\n" for every define in byte order.
    std::string _parseDefines(const Json::Value& definition);

    // Binds the material's states and program pair for the vertex format.
    // A material without a pair binds its states only.
    void use(RenderContextGL& context, const VertexFormat& format) const;

    // The final form of a shader path (safe to repeat).
    static std::string rewriteShaderPath(const std::string& path);

    bool hasState(RenderState state) const { return states.test(static_cast<size_t>(state)); }

    std::set<std::string> defines;
    std::bitset<10> states;
    std::string vertexShaderPath;
    std::string fragmentShaderPath;
    float polygonOffset = -2.0f;
    ShaderGL* shader = nullptr;
    BlendStateGL blendState;
    BlendStateDescription blendDescription;
    DepthStencilStateGL depthStencilState;
    DepthStencilStateDescription depthStencilDescription;
    RasterizerStateGL rasterizerState;
    RasterizerStateDescription rasterizerDescription;

private:
    void _deriveDescriptions();
};

} // namespace zge
