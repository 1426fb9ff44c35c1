/*
 * Translates spelled names into enum values for comparison functions, blend factors, stencil
 * operations, render states and vertex fields, with one table per enum. Each function builds its
 * table as a local static on the first call, which the language makes safe against concurrent
 * first calls, and returns a reference to that same table afterwards. The tables are const, so a
 * lookup goes through find, count or at, and a name that is not listed simply has no entry.
 */
#include "Renderer/StateNames.h"

const std::map<std::string, zge::ComparisonFunc>& zge::comparisonFuncNames() {
    static const std::map<std::string, ComparisonFunc> names = {
        {"Equal", ComparisonFunc::Equal},         {"NotEqual", ComparisonFunc::NotEqual},
        {"Always", ComparisonFunc::Always},       {"Less", ComparisonFunc::Less},
        {"Greater", ComparisonFunc::Greater},     {"GreaterEqual", ComparisonFunc::GreaterEqual},
        {"LessEqual", ComparisonFunc::LessEqual},
    };
    return names;
}

const std::map<std::string, zge::BlendFactor>& zge::blendFactorNames() {
    // The spellings are not uniform: "SourceColor" and "SourceAlpha" write the word out, while
    // "OneMinusSrcColor" and "OneMinusSrcAlpha" shorten it. A lookup of "OneMinusSourceAlpha"
    // therefore finds nothing.
    static const std::map<std::string, BlendFactor> names = {
        {"DestColor", BlendFactor::DestColor},
        {"SourceColor", BlendFactor::SourceColor},
        {"Zero", BlendFactor::Zero},
        {"One", BlendFactor::One},
        {"OneMinusDestColor", BlendFactor::OneMinusDestColor},
        {"OneMinusSrcColor", BlendFactor::OneMinusSrcColor},
        {"SourceAlpha", BlendFactor::SourceAlpha},
        {"DestAlpha", BlendFactor::DestAlpha},
        {"OneMinusSrcAlpha", BlendFactor::OneMinusSrcAlpha},
    };
    return names;
}

const std::map<std::string, zge::StencilOp>& zge::stencilOpNames() {
    static const std::map<std::string, StencilOp> names = {
        {"Keep", StencilOp::Keep},
        {"Replace", StencilOp::Replace},
    };
    return names;
}

const std::map<std::string, zge::RenderState>& zge::renderStateNames() {
    static const std::map<std::string, RenderState> names = {
        {"DisableDepthTest", RenderState::DisableDepthTest},
        {"Blending", RenderState::Blending},
        {"PolygonOffset", RenderState::PolygonOffset},
        {"DisableCulling", RenderState::DisableCulling},
        {"DisableColorWrite", RenderState::DisableColorWrite},
        {"DisableDepthWrite", RenderState::DisableDepthWrite},
        {"StencilWrite", RenderState::StencilWrite},
        {"InvertCulling", RenderState::InvertCulling},
        {"EnableStencilTest", RenderState::EnableStencilTest},
    };
    return names;
}

const std::unordered_map<std::string, zge::VertexField>& zge::vertexFieldNames() {
    // A hash map, so iterating over it gives no defined order, unlike the sorted maps above.
    static const std::unordered_map<std::string, VertexField> names = {
        {"POSITION", VertexField::POSITION},     {"COLOR", VertexField::COLOR},
        {"NORMAL", VertexField::NORMAL},         {"TEXCOORD_0", VertexField::TEXCOORD_0},
        {"TEXCOORD_1", VertexField::TEXCOORD_1},
    };
    return names;
}
