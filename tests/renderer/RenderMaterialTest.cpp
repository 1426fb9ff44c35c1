/*
 * Checks how a JSON definition becomes render states, shader paths and a prelude of defines, and
 * how paths and prelude select a shared shader pair. The first tests apply definitions to a copy
 * of a parent without a device; the GL tests use the constructor, which also loads the shaders and
 * creates the state objects. A material starts out equal to its parent and a definition changes
 * just what it names, so many expected values come from the parent.
 */
#include "Renderer/RenderMaterial.h"

#include "Renderer/HAL/GL/ShaderGL.h"
#include "Renderer/HAL/GL/ShaderProgramGL.h"
#include "support/GLTestEnvironment.h"

#include <json/json.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace zge;

// A text that does not parse fails the test and is printed, but the value is still returned and
// the test runs on.
Json::Value json(const std::string& text) {
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &value, &errors)) << text;
    return value;
}

// A material parsed from `definition` on `parent` without a device.
RenderMaterial parsed(const std::string& definition, const RenderMaterial& parent = RenderMaterial()) {
    // Works on a copy, so the parent stays as it was; applyDefinition fills in the descriptions
    // and paths but loads no shader.
    RenderMaterial material = parent;
    material.applyDefinition(json(definition));
    return material;
}

TEST(RenderMaterialTest, EveryKeyOnItsParent) {
    // The base for every case below: blending on, depth writes off, one shader path and two
    // defines given out of order.
    RenderMaterial parent = parsed(R"({"states": ["Blending", "DisableDepthWrite"],
                                       "vertexShader": "shaders/a.vertex", "defines": ["B", "A"]})");
    struct Case {
        const char* definition;
        std::function<void(const RenderMaterial&)> check;
    };
    const Case cases[] = {
        {"{}",
         [&](const RenderMaterial& m) {
             EXPECT_EQ(m.vertexShaderPath, parent.vertexShaderPath);
             EXPECT_EQ(m.defines, parent.defines);
             EXPECT_EQ(m.states, parent.states);
             EXPECT_EQ(m.blendDescription, parent.blendDescription);
             EXPECT_EQ(m.depthStencilDescription, parent.depthStencilDescription);
             EXPECT_EQ(m.rasterizerDescription, parent.rasterizerDescription);
         }},
        {R"({"states": ["DisableCulling"]})",
         [](const RenderMaterial& m) {
             // New states are added to the parent's and do not replace them: blending and the
             // depth write mask of 0 are inherited, and only the culling is new.
             EXPECT_TRUE(m.blendDescription.blendEnabled);
             EXPECT_EQ(m.depthStencilDescription.depthWriteMask, 0);
             EXPECT_EQ(m.rasterizerDescription.cullMode, CullMode::None);
         }},
        {R"({"states": ["DisableCulling", "InvertCulling"]})",
         [](const RenderMaterial& m) { EXPECT_EQ(m.rasterizerDescription.cullMode, CullMode::None); }},
        {R"({"states": {"x": "InvertCulling", "y": "DisableColorWrite"}})",
         [](const RenderMaterial& m) {
             // The list may also be an object, whose values count and whose keys are ignored.
             // InvertCulling alone culls front faces, while in the case before it DisableCulling
             // wins.
             EXPECT_EQ(m.rasterizerDescription.cullMode, CullMode::Front);
             EXPECT_EQ(m.blendDescription.colorWriteMask, 0);
         }},
        {R"({"states": ["DisableDepthTest", "EnableStencilTest", "StencilWrite", "NoSuchState"]})",
         [](const RenderMaterial& m) {
             // The unknown NoSuchState is passed over, and the states named with it still apply.
             EXPECT_FALSE(m.depthStencilDescription.depthTestEnabled);
             EXPECT_TRUE(m.depthStencilDescription.stencilTestEnabled);
             EXPECT_TRUE(m.hasState(RenderState::StencilWrite));
         }},
        {R"({"polygonOffsetLevel": 1.5})",
         [](const RenderMaterial& m) {
             // The level is stored negated, 1.5 as -1.5, but reaches the rasterizer's depth bias
             // only with the PolygonOffset state. The next two cases add that state: with the
             // level the bias is -1.5, without it the default offset of -2 is used.
             EXPECT_EQ(m.polygonOffset, -1.5f);
             EXPECT_EQ(m.rasterizerDescription.depthBias, 0.0f);
         }},
        {R"({"polygonOffsetLevel": 1.5, "states": ["PolygonOffset"]})",
         [](const RenderMaterial& m) { EXPECT_EQ(m.rasterizerDescription.depthBias, -1.5f); }},
        {R"({"states": ["PolygonOffset"]})",
         [](const RenderMaterial& m) { EXPECT_EQ(m.rasterizerDescription.depthBias, -2.0f); }},
        {R"({"stencilRef": 0})",
         [](const RenderMaterial& m) {
             // The flag records that the key was present, so an explicit 0 can be told from no
             // value at all.
             EXPECT_TRUE(m.depthStencilDescription.overwroteStencilRef);
             EXPECT_EQ(m.depthStencilDescription.stencilRef, 0);
         }},
        {R"({"stencilRef": 3.9, "stencilReadMask": true, "stencilWriteMask": "x"})",
         [](const RenderMaterial& m) {
             // Values of other types are converted: 3.9 is cut to 3, true becomes 1 and a string
             // becomes 0.
             EXPECT_EQ(m.depthStencilDescription.stencilRef, 3);
             EXPECT_EQ(m.depthStencilDescription.stencilReadMask, 1u);
             EXPECT_EQ(m.depthStencilDescription.stencilWriteMask, 0u);
         }},
        {R"({"frontFace": {"stencilFunc": "Equal"}})",
         [](const RenderMaterial& m) {
             // A face description may be partial: the operations it omits stay at Keep, and the
             // other face is not touched.
             EXPECT_EQ(m.depthStencilDescription.frontFace.stencilFunc, ComparisonFunc::Equal);
             EXPECT_EQ(m.depthStencilDescription.frontFace.stencilPassOp, StencilOp::Keep);
             EXPECT_EQ(m.depthStencilDescription.backFace, StencilFaceDescription{});
             EXPECT_FALSE(m.depthStencilDescription.overwroteStencilRef);
         }},
        {R"({"backFace": {"stencilFailOp": "Replace", "stencilDepthFailOp": "Replace", "stencilPassOp": "Replace"}})",
         [](const RenderMaterial& m) {
             EXPECT_EQ(m.depthStencilDescription.backFace.stencilFailOp, StencilOp::Replace);
             EXPECT_EQ(m.depthStencilDescription.backFace.stencilDepthFailOp, StencilOp::Replace);
             EXPECT_EQ(m.depthStencilDescription.backFace.stencilPassOp, StencilOp::Replace);
         }},
        {R"({"depthFunc": "LessEqual", "blendSrc": "DestColor", "blendDst": "Zero"})",
         [](const RenderMaterial& m) {
             EXPECT_EQ(m.depthStencilDescription.depthFunc, ComparisonFunc::LessEqual);
             EXPECT_EQ(m.blendDescription.srcFactor, BlendFactor::DestColor);
             EXPECT_EQ(m.blendDescription.dstFactor, BlendFactor::Zero);
         }},
        {R"({"depthFunc": "lessequal", "vertexShader": null})",
         [&](const RenderMaterial& m) {
             // Names are matched with their case, so this spelling does not select LessEqual. A
             // null path counts as absent and the inherited one stays.
             EXPECT_EQ(m.depthStencilDescription.depthFunc, ComparisonFunc::Less);
             EXPECT_EQ(m.vertexShaderPath, parent.vertexShaderPath);
         }},
        {R"({"fragmentShader": "shaders/b.fragment", "defines": {"k": "C"}})",
         [](const RenderMaterial& m) {
             // The path is rewritten during the parse. Defines join the parent's in a set, so C
             // comes on top of A and B, and an object is accepted here too.
             EXPECT_EQ(m.fragmentShaderPath, "shaders/glsl/b.fragment.glsl");
             EXPECT_EQ(m.defines, (std::set<std::string>{"A", "B", "C"}));
         }},
    };
    for (const Case& c : cases) {
        // The checks sit in lambdas, so without the trace a failure would not tell which
        // definition it belongs to.
        SCOPED_TRACE(c.definition);
        c.check(parsed(c.definition, parent));
    }
    // The children were copies: after all the cases the parent still has its own path and default
    // offset.
    EXPECT_EQ(parent.vertexShaderPath, "shaders/glsl/a.vertex.glsl");
    EXPECT_EQ(parent.polygonOffset, -2.0f);
}

TEST(RenderMaterialTest, ShaderPathRewrite) {
    // The second row holds the result of the first: rewriting a finished path again must not add
    // the folder and the suffix twice.
    const std::pair<const char*, const char*> cases[] = {
        {"shaders/entity.vertex", "shaders/glsl/entity.vertex.glsl"},
        {"shaders/glsl/entity.vertex.glsl", "shaders/glsl/entity.vertex.glsl"},
        {"shaders", "shaders"},
        {"", ""},
        {"sad/x", "sad/glsl/x.glsl"},
        {"x", "/glslx.glsl"},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(RenderMaterial::rewriteShaderPath(path), expected) << path;
    }
}

TEST(RenderMaterialTest, PreludeInByteOrder) {
    RenderMaterial material;
    // Capitals sort before small letters (B is 66, a is 97), and the repeated b appears once. As
    // the prelude is part of a program's key, a fixed order lets equal sets of defines share one
    // program.
    EXPECT_EQ(material._parseDefines(json(R"({"defines": ["b", "B", "a", "b"]})")),
              "#define B\n#define a\n#define b\n");
}

class RenderMaterialGLTest : public GLTestEnvironment {};

TEST_F(RenderMaterialGLTest, LowerTiersDefineTheSnormWorkaround) {
    // Has to be set before the parse, which is when the prelude is put together.
    context->setFeatureLevel(FeatureLevel::Level_9_3);
    RenderMaterial material;
    // The define added for the lower level takes its place in the same byte order, ahead of Z.
    EXPECT_EQ(material._parseDefines(json(R"({"defines": ["Z"]})")),
              "#define R8G8B8A8_SNORM_UNSUPPORTED\n#define Z\n");
}

TEST_F(RenderMaterialGLTest, EqualPathsAndPreludesShareOnePair) {
    const char* definition =
        R"({"vertexShader": "shaders/color.vertex", "fragmentShader": "shaders/color.fragment"})";
    const RenderMaterial a(json(definition), RenderMaterial());
    const RenderMaterial b(json(definition), RenderMaterial());
    ASSERT_NE(a.shader, nullptr);
    EXPECT_TRUE(a.shader->isLinked());
    // Two separate parses must end at the same object, so the pointers are compared.
    EXPECT_EQ(a.shader, b.shader);
    // Takes both paths from its parent and adds a define; the longer prelude alone calls for
    // another pair.
    const RenderMaterial c(json(R"({"defines": ["USE_CURRENT_COLOR"]})"), a);
    EXPECT_NE(c.shader, a.shader);
    // A program's key is its rewritten path followed directly by the prelude.
    EXPECT_EQ(c.shader->getVertexProgram().getKey(),
              "shaders/glsl/color.vertex.glsl#define USE_CURRENT_COLOR\n");
    // The first two materials share one pair and the third has its own; with a vertex and a
    // fragment program in each, that makes 2 pairs and 4 programs.
    EXPECT_EQ(ShaderGroup::getInstance().getProgramPairCount(), 2u);
    EXPECT_EQ(ShaderGroup::getInstance().getProgramCount(), 4u);
    // States are created on the parse: binding them applies the description.
    const RenderMaterial blended(json(R"({"states": ["Blending"]})"), a);
    blended.use(*context, VertexFormat::EMPTY);
    // Asks GL itself, so the state must have reached the device and not just the description.
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
}

TEST_F(RenderMaterialGLTest, MissingProgramFileIsNoted) {
    const auto lines = captureLog([] {
        const RenderMaterial m(
            json(R"({"vertexShader": "shaders/none.vertex", "fragmentShader": "shaders/none.fragment"})"),
            RenderMaterial());
        // A missing file still gives a shader object, so a pointer check is not enough to know
        // that it can be used; isLinked tells.
        EXPECT_NE(m.shader, nullptr);
        EXPECT_FALSE(m.shader->isLinked());
    });
    bool noted = false;
    for (const std::string& line : lines) {
        // A prefix test, as rfind from position 0 can match only at the start. The message names
        // the rewritten path, and every line is searched because others may be logged around it.
        noted = noted || line.rfind("\nProgram not found: \"shaders/glsl/none.vertex.glsl\"\n\n", 0) == 0;
    }
    EXPECT_TRUE(noted);
}

} // namespace
