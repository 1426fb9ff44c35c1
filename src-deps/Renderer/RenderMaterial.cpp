/*
 * Turns a JSON material definition into render state descriptions, a shader define prelude and a
 * program pair, and binds the result for a draw. A material starts as a copy of its parent, and
 * applyDefinition overwrites only what the definition's keys name. _deriveDescriptions then
 * translates the state bits into the descriptions from which the constructor makes the GL state
 * objects. The program pair belongs to ShaderGroup; the material keeps just a pointer to it.
 */
#include "Renderer/RenderMaterial.h"

#include "Core/Debug/Log.h"
#include "Renderer/GuiScissor.h"
#include "Renderer/HAL/GL/RenderContextGL.h"
#include "Renderer/HAL/GL/ShaderGL.h"
#include "Renderer/RenderDevice.h"
#include "Renderer/ShaderGroup.h"
#include "Renderer/StateNames.h"

#include <json/json.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// The readers of a definition's values, as the material files need them.
int64_t _readInt(const Json::Value& v) {
    // Reals with a fraction reach the double branch and are cut towards zero, so 2.7 gives 2.
    // Strings, arrays and objects give 0.
    if (v.isInt64()) {
        return v.asInt64();
    }
    if (v.isUInt64()) {
        return static_cast<int64_t>(v.asUInt64());
    }
    if (v.isDouble()) {
        const double d = v.asDouble();
        // Out-of-range and NaN reals have no integer value.
        if (!(std::fabs(d) < 9.2e18)) {
            return 0;
        }
        return static_cast<int64_t>(d);
    }
    if (v.isBool()) {
        return v.asBool() ? 1 : 0;
    }
    return 0;
}

float _readFloat(const Json::Value& v) {
    if (v.isNumeric() && !v.isBool()) {
        const double d = v.asDouble();
        const double limit = std::numeric_limits<float>::max();
        // Clamped first, because converting a double outside the float range is undefined: 1e300
        // becomes the largest float.
        return static_cast<float>(d > limit ? limit : d < -limit ? -limit : d);
    }
    if (v.isBool()) {
        return v.asBool() ? 1.0f : 0.0f;
    }
    return 0.0f;
}

std::string _readString(const Json::Value& v) {
    if (v.isString()) {
        return v.asString();
    }
    if (v.isBool()) {
        return v.asBool() ? "true" : "false";
    }
    // Numbers end here as well and give an empty string, not their digits.
    return {};
}

// The elements of an array key; an object gives its member values.
std::vector<const Json::Value*> _elements(const Json::Value& v) {
    std::vector<const Json::Value*> out;
    if (v.isArray() || v.isObject()) {
        for (const Json::Value& element : v) {
            // The pointers refer into the JSON value, so they are valid only while it lives
            // unchanged.
            out.push_back(&element);
        }
    }
    return out;
}

const Json::Value* _member(const Json::Value& definition, const char* key) {
    // `find` may only be called on an object or null, so other kinds are turned away first. A key
    // set to JSON null counts as absent, which keeps the inherited value.
    if (!definition.isObject()) {
        return nullptr;
    }
    const Json::Value* value = definition.find(key, key + std::strlen(key));
    return value != nullptr && !value->isNull() ? value : nullptr;
}

// A name missing from its table leaves the value alone (and is logged).
template <typename Map, typename T>
void _lookUp(const Map& table, const Json::Value& value, T& out, const char* key) {
    const std::string name = _readString(value);
    const auto found = table.find(name);
    if (found == table.end()) {
        Log::write(std::string("unknown ") + key + " \"" + name + "\"", "RenderMaterial");
        return;
    }
    out = found->second;
}

// Each key is read on its own, so a face that names one operation keeps the parent's values for
// the others. A face that is not an object changes nothing.
void _readFace(const Json::Value& face, zge::StencilFaceDescription& out) {
    if (const Json::Value* v = _member(face, "stencilFunc")) {
        _lookUp(zge::comparisonFuncNames(), *v, out.stencilFunc, "stencilFunc");
    }
    if (const Json::Value* v = _member(face, "stencilFailOp")) {
        _lookUp(zge::stencilOpNames(), *v, out.stencilFailOp, "stencilFailOp");
    }
    if (const Json::Value* v = _member(face, "stencilDepthFailOp")) {
        _lookUp(zge::stencilOpNames(), *v, out.stencilDepthFailOp, "stencilDepthFailOp");
    }
    if (const Json::Value* v = _member(face, "stencilPassOp")) {
        _lookUp(zge::stencilOpNames(), *v, out.stencilPassOp, "stencilPassOp");
    }
}

} // namespace

std::string zge::RenderMaterial::rewriteShaderPath(const std::string& path) {
    // The argument is a set of characters, not a prefix: the search stops at the first one other
    // than s, h, a, d, e or r. In "shaders/name" that is the slash at index 7, where the folder is
    // inserted. An empty path finds nothing and is returned unchanged, as is one that already
    // holds the extension.
    const size_t end = path.find_first_not_of("shader");
    if (end == std::string::npos || path.find(kShaderExtension) != std::string::npos) {
        return path;
    }
    std::string out = path;
    out.insert(end, kShaderFolder);
    out.append(kShaderExtension);
    return out;
}

std::string zge::RenderMaterial::_parseDefines(const Json::Value& definition) {
    // Checked with hasInstance because getInstance asserts when there is no device; definitions
    // can thus be parsed without one.
    const RenderDevice* device = RenderDevice::hasInstance() ? RenderDevice::getInstance() : nullptr;
    const RenderContextGL* context = device != nullptr ? device->getRenderContextAsConst() : nullptr;
    if (context != nullptr && !isAtLeast10_0(context->getFeatureLevel())) {
        defines.insert("R8G8B8A8_SNORM_UNSUPPORTED");
    }
    if (const Json::Value* list = _member(definition, "defines")) {
        for (const Json::Value* element : _elements(*list)) {
            defines.insert(_readString(*element));
        }
    }
    std::string prelude;
    // The set is sorted and free of duplicates, so equal defines give the same text whatever order
    // the parent and child listed them in. ShaderGroup relies on that text to find programs again.
    for (const std::string& define : defines) {
        prelude += "#define " + define + "\n";
    }
    return prelude;
}

std::string zge::RenderMaterial::applyDefinition(const Json::Value& definition) {
    if (const Json::Value* list = _member(definition, "states")) {
        for (const Json::Value* element : _elements(*list)) {
            RenderState state{};
            const std::string name = _readString(*element);
            const auto found = renderStateNames().find(name);
            if (found == renderStateNames().end()) {
                Log::write("unknown state \"" + name + "\"", "RenderMaterial");
                continue;
            }
            state = found->second;
            // States are only ever added: a child cannot switch off one that its parent has set.
            states.set(static_cast<size_t>(state));
        }
    }
    if (const Json::Value* v = _member(definition, "depthFunc")) {
        _lookUp(comparisonFuncNames(), *v, depthStencilDescription.depthFunc, "depthFunc");
    }
    if (const Json::Value* v = _member(definition, "blendSrc")) {
        _lookUp(blendFactorNames(), *v, blendDescription.srcFactor, "blendSrc");
    }
    if (const Json::Value* v = _member(definition, "blendDst")) {
        _lookUp(blendFactorNames(), *v, blendDescription.dstFactor, "blendDst");
    }
    if (const Json::Value* v = _member(definition, "frontFace")) {
        _readFace(*v, depthStencilDescription.frontFace);
    }
    if (const Json::Value* v = _member(definition, "backFace")) {
        _readFace(*v, depthStencilDescription.backFace);
    }
    if (const Json::Value* v = _member(definition, "stencilRef")) {
        depthStencilDescription.stencilRef = static_cast<int32_t>(_readInt(*v));
        depthStencilDescription.overwroteStencilRef = true;
    }
    if (const Json::Value* v = _member(definition, "stencilReadMask")) {
        // Going through 64 bits lets 4294967295 and -1 both arrive as a mask with all 32 bits set.
        depthStencilDescription.stencilReadMask = static_cast<uint32_t>(_readInt(*v));
    }
    if (const Json::Value* v = _member(definition, "stencilWriteMask")) {
        depthStencilDescription.stencilWriteMask = static_cast<uint32_t>(_readInt(*v));
    }
    if (const Json::Value* v = _member(definition, "polygonOffsetLevel")) {
        // The sign is flipped, so a level of 2 gives -2, the same as the default. It has an effect
        // only when the PolygonOffset state is set.
        polygonOffset = -_readFloat(*v);
    }
    if (const Json::Value* v = _member(definition, "vertexShader")) {
        vertexShaderPath = _readString(*v);
    }
    if (const Json::Value* v = _member(definition, "fragmentShader")) {
        fragmentShaderPath = _readString(*v);
    }
    // Runs even when the definition names no shader; inherited paths already hold the extension
    // and pass through unchanged.
    vertexShaderPath = rewriteShaderPath(vertexShaderPath);
    fragmentShaderPath = rewriteShaderPath(fragmentShaderPath);
    const std::string prelude = _parseDefines(definition);
    // Must follow the reading of the states and the polygon offset, as it computes from both.
    _deriveDescriptions();
    return prelude;
}

void zge::RenderMaterial::_deriveDescriptions() {
    depthStencilDescription.depthTestEnabled = !hasState(RenderState::DisableDepthTest);
    depthStencilDescription.depthWriteMask = hasState(RenderState::DisableDepthWrite) ? 0 : 1;
    depthStencilDescription.stencilTestEnabled = hasState(RenderState::EnableStencilTest);
    blendDescription.colorWriteMask = hasState(RenderState::DisableColorWrite) ? 0 : 0x0F;
    blendDescription.blendEnabled = hasState(RenderState::Blending);
    // DisableCulling wins when InvertCulling is set too, for example when one of them comes from
    // the parent.
    if (hasState(RenderState::DisableCulling)) {
        rasterizerDescription.cullMode = CullMode::None;
    } else if (hasState(RenderState::InvertCulling)) {
        rasterizerDescription.cullMode = CullMode::Front;
    } else {
        rasterizerDescription.cullMode = CullMode::Back;
    }
    rasterizerDescription.depthBias = hasState(RenderState::PolygonOffset) ? polygonOffset : 0.0f;
}

zge::RenderMaterial::RenderMaterial(const Json::Value& definition, const RenderMaterial& parent)
    : RenderMaterial(parent) {
    const std::string prelude = applyDefinition(definition);
    RenderDevice* device = RenderDevice::hasInstance() ? RenderDevice::getInstance() : nullptr;
    RenderContextGL* context = device != nullptr ? device->getRenderContext() : nullptr;
    // Without a context the parsed descriptions are kept, but the shader pointer and state objects
    // remain those copied from the parent.
    if (context == nullptr) {
        return;
    }
    if (!vertexShaderPath.empty() && !fragmentShaderPath.empty()) {
        // ShaderGroup owns the pair, so this pointer, and copies of it in child materials, is
        // valid only until the group is cleared.
        shader = &ShaderGroup::getInstance().getProgramPair(*context, prelude, vertexShaderPath,
                                                            fragmentShaderPath);
    }
    // Remade even if the definition changed no state, replacing the objects copied from the
    // parent.
    blendState.createBlendState(*context, blendDescription);
    depthStencilState.createDepthStencilState(*context, depthStencilDescription);
    rasterizerState.createRasterizerState(*context, rasterizerDescription);
}

void zge::RenderMaterial::use(RenderContextGL& context, const VertexFormat& format) const {
    blendState.bindBlendState(context);
    if (guiScissor.enabled) {
        // Works on a copy because the material is const and its own rasterizer state must stay
        // unscissored for later draws. The scissored state is made anew on each use while the GUI
        // scissor is enabled.
        RasterizerStateDescription scissored = rasterizerDescription;
        scissored.enableScissorTest = true;
        RasterizerStateGL temporary;
        temporary.createRasterizerState(context, scissored);
        temporary.bindRasterizerState(context);
        context.setScissorRect(guiScissor.x, guiScissor.y, guiScissor.width, guiScissor.height);
    } else {
        rasterizerState.bindRasterizerState(context);
    }
    depthStencilState.bindDepthStencilState(context);
    if (shader != nullptr) {
        shader->bindShader(context, format);
    }
}
