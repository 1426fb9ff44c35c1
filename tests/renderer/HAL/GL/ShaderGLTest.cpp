/*
 * Checks on a GL device how a shader pair records its vertex inputs and uniform blocks, and how
 * that record then drives binding and drawing. The fixture's helper hands inline GLSL to
 * ShaderGroup, and the tests read back the reflected lists, the GL binding points or the context's
 * counters. The closing reflection test calls plain mapping functions and needs no device.
 */
#include "Renderer/HAL/GL/ShaderGL.h"

#include "Renderer/Mesh.h"
#include "Renderer/RenderMaterial.h"
#include "support/GLTestEnvironment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace zge;

// Sources given as text (a path with a line break is the source itself).
const std::string kVertexSource = R"(
layout(std140) uniform WorldConstants { mat4 WORLDVIEWPROJ; mat4 WORLD; };
layout(std140) uniform ShaderConstants { vec4 CURRENT_COLOR; vec4 DARKEN; };
in vec3 POSITION;
in vec4 COLOR;
in vec2 TEXCOORD_0;
out vec4 color;
void main() {
    gl_Position = WORLDVIEWPROJ * vec4(POSITION + vec3(TEXCOORD_0, float(gl_VertexID)), 1.0);
    color = COLOR * DARKEN;
}
)";

// Declares ShaderConstants as the vertex source does, so that one block is seen by both stages.
const std::string kFragmentSource = R"(
layout(std140) uniform ShaderConstants { vec4 CURRENT_COLOR; vec4 DARKEN; };
in vec4 color;
out vec4 fragColor;
void main() { fragColor = color * CURRENT_COLOR; }
)";

class ShaderGLTest : public GLTestEnvironment {
protected:
    // Returns a reference, so a test can compare addresses to see whether two requests got the
    // same pair.
    ShaderGL& pair(const std::string& vertex, const std::string& fragment, const std::string& prelude = "") {
        return ShaderGroup::getInstance().getProgramPair(*context, prelude, vertex, fragment);
    }
};

TEST_F(ShaderGLTest, InputsRegisterOnceAndBlocksBindPerStage) {
    ShaderGL& first = pair(kVertexSource, kFragmentSource);
    ASSERT_TRUE(first.isLinked());
    const ShaderInputList* inputs = RenderDevice::getInstance()->getShaderInputs(first.getShaderInputId());
    ASSERT_NE(inputs, nullptr);
    // The numbers are not places in the list, as 2 is skipped. gl_VertexID is a built-in that GL
    // may report as an active attribute; it must not show up here.
    EXPECT_EQ(
        *inputs,
        (ShaderInputList{{VertexField::POSITION, 0}, {VertexField::COLOR, 1}, {VertexField::TEXCOORD_0, 3}}));
    // Another program with the same inputs shares the list.
    ShaderGL& second = pair(kVertexSource + "\n", kFragmentSource);
    // The extra line break makes another source text, and that alone gives a separate pair.
    EXPECT_NE(&second, &first);
    EXPECT_EQ(second.getShaderInputId(), first.getShaderInputId());

    const auto& bindings = first.getConstantBufferBindings();
    ASSERT_EQ(bindings.size(), 2u);
    EXPECT_EQ(bindings[0].container->getName(), "WorldConstants");
    // Bit 0 stands for the vertex stage and bit 1 for the fragment stage: WorldConstants is
    // declared in the vertex source alone (1), ShaderConstants in both (1 + 2 = 3).
    EXPECT_EQ(bindings[0].stageMask, 1u);
    EXPECT_EQ(bindings[1].container->getName(), "ShaderConstants");
    EXPECT_EQ(bindings[1].stageMask, 3u);
    const auto slot = static_cast<uint32_t>(
        GlobalConstantBufferManager::getInstance()->findConstantBufferContainerIndex("ShaderConstants"));
    // Both stages get the same register, the container's index, which is also the GL uniform
    // buffer binding point read back below.
    EXPECT_EQ(bindings[1].vertexRegister, slot);
    EXPECT_EQ(bindings[1].fragmentRegister, slot);

    VertexFormat format;
    format.enableField(VertexField::POSITION);
    format.enableField(VertexField::COLOR);
    format.enableField(VertexField::TEXCOORD_0);
    first.bindShader(*context, format);
    GLint bound = 0;
    glGetIntegeri_v(GL_UNIFORM_BUFFER_BINDING, slot, &bound);
    EXPECT_EQ(static_cast<uint32_t>(bound), bindings[1].container->getBufferObject());
}

TEST_F(ShaderGLTest, EqualDrawsSetTheInputLayoutOnce) {
    RenderMaterial material;
    material.shader = &pair(kVertexSource, kFragmentSource);
    VertexFormat format;
    format.enableField(VertexField::POSITION);
    format.enableField(VertexField::COLOR);
    format.enableField(VertexField::TEXCOORD_0);
    std::vector<uint8_t> vertices(format.stride * 3, 0);
    const Mesh mesh(format, 3, 0, 0, PrimitiveMode::TriangleList, vertices.data(), false);
    const uint64_t before = context->getInputLayoutSetCount();
    mesh.render(&material);
    mesh.render(&material);
    // The second draw has the same shader, format and buffer, so the layout set by the first still
    // holds.
    EXPECT_EQ(context->getInputLayoutSetCount(), before + 1);
    EXPECT_EQ(context->inputLayoutCache.size(), 1u);
}

TEST_F(ShaderGLTest, MissingFieldsAndBlocksAreAsserted) {
    ShaderGL& shader = pair(kVertexSource, kFragmentSource);
    VertexFormat noColor;
    noColor.enableField(VertexField::POSITION);
    noColor.enableField(VertexField::TEXCOORD_0);
    // The source text stands where a path would, so the message ends with all of it.
    EXPECT_TRUE(raises([&] { shader.bindShader(*context, noColor); },
                       "The vertex format didn't have the following field: COLOR shader: " + kVertexSource));

    const std::string unknownBlock = R"(
layout(std140) uniform NotInTheMetadata { vec4 X; };
in vec3 POSITION;
void main() { gl_Position = vec4(POSITION, 1.0) * X; }
)";
    // Raised while the pair is made; no bind is needed.
    EXPECT_TRUE(
        raises([&] { pair(unknownBlock, kFragmentSource); },
               "Couldn't find the constant buffer named: NotInTheMetadata was it properly reflected in the "
               "uniforms metadata file?"));
}

TEST(ShaderReflectionTest, SemanticsAndTypes) {
    EXPECT_EQ(vertexFieldFromSemantic("TEXCOORD_", 1), VertexField::TEXCOORD_1);
    EXPECT_EQ(vertexFieldFromSemantic("NORMAL", 0), VertexField::NORMAL);
    // An unknown semantic gives an empty optional and not an assertion.
    EXPECT_EQ(vertexFieldFromSemantic("BLENDWEIGHT", 0), std::nullopt);
    // Integer vectors map to the float type of the same width; non-square matrices have no
    // counterpart.
    EXPECT_EQ(shaderPrimitiveTypeFromGLType(GL_INT_VEC3), ShaderPrimitiveTypes::Float3);
    EXPECT_EQ(shaderPrimitiveTypeFromGLType(GL_FLOAT_MAT4), ShaderPrimitiveTypes::Matrix4x4);
    EXPECT_EQ(shaderPrimitiveTypeFromGLType(GL_FLOAT_MAT2x3), ShaderPrimitiveTypes::UnknownPrimitiveType);
}

} // namespace
