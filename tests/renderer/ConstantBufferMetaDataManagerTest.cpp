/*
 * Feeds small JSON texts to scratch metadata parsers and checks the byte offsets and buffer sizes
 * that come out, then follows constants into the GL uniform buffers. The parser tests build their
 * own parser inside captureLog, while the upload tests work on the shared GlobalConstantBuffers
 * singleton and the global matrix stacks. There, a change to a stack makes it dirty, the next
 * refresh uploads the world constants once, and the upload count records it. Lookups, reallocation
 * and unpaired mapping calls are checked through the assertion text they raise.
 */
#include "Renderer/ConstantBufferMetaDataManager.h"

#include "Renderer/GlobalConstantBufferManager.h"
#include "Renderer/GlobalConstantBuffers.h"
#include "Renderer/MatrixStack.h"
#include "Renderer/Mesh.h"
#include "support/GLTestEnvironment.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using zge::ShaderPrimitiveTypes;

class ConstantBufferMetaDataManagerTest : public GLTestEnvironment {
protected:
    // The offsets and the size of one buffer of the given type names.
    static std::pair<std::vector<uint32_t>, uint32_t> pack(const std::vector<std::string>& types) {
        // Builds the array form of a buffer, with generated constant names: {"Int1", "Float3"}
        // becomes {"B": [{"c0": "Int1"},{"c1": "Float3"}]}.
        std::string text = "{\"B\": [";
        for (size_t i = 0; i < types.size(); ++i) {
            text +=
                (i == 0 ? "" : ",") + std::string("{\"c") + std::to_string(i) + "\": \"" + types[i] + "\"}";
        }
        text += "]}";
        zge::ConstantBufferMetaDataManager metadata;
        metadata.parseJson(text);
        std::vector<uint32_t> offsets;
        // The text must yield a buffer, since front() on an empty vector is undefined.
        for (const zge::UniformMetaData& uniform : metadata.getConstantBuffers().front()->uniforms) {
            offsets.push_back(uniform.byteOffset);
        }
        return {offsets, metadata.getConstantBuffers().front()->getRequiredSpaceForUniforms()};
    }
};

TEST_F(ConstantBufferMetaDataManagerTest, PackingRule) {
    // The singleton checks its second instance; these are scratch parsers.
    captureLog([] {
        struct Case {
            std::vector<std::string> types;
            std::vector<uint32_t> offsets;
            uint32_t size;
        };
        // Offsets advance in 16-byte rows: a constant that would cross a row boundary starts the
        // next row, and the size is rounded up to a whole row. In the first case Float3 takes
        // 0-11, Float1 fits at 12, Float2 takes 16-23, and Float4 would span 24-39, so it moves to
        // 32 and ends at 48. In the last case Matrix3x3 takes 36 bytes, so Float1 follows at 36
        // and the end at 40 rounds up to 48.
        const Case cases[] = {
            {{"Float3", "Float1", "Float2", "Float4"}, {0, 12, 16, 32}, 48},
            {{"Float1", "Matrix4x4"}, {0, 16}, 80},
            {{"Float3", "Float2"}, {0, 16}, 32},
            {{"Float1", "Float1", "Float2"}, {0, 4, 8}, 16},
            {{"Int1", "Float3"}, {0, 4}, 16},
            {{"Matrix3x3", "Float1"}, {0, 36}, 48},
        };
        for (const Case& c : cases) {
            const auto [offsets, size] = pack(c.types);
            EXPECT_EQ(offsets, c.offsets) << c.types.front();
            EXPECT_EQ(size, c.size) << c.types.front();
        }
    });
}

TEST_F(ConstantBufferMetaDataManagerTest, FileForms) {
    captureLog([] {
        zge::ConstantBufferMetaDataManager metadata;
        // In the object form the constants follow key order, not text order, so "a" with X comes
        // before "b" with Y. One constant is taken from each inner object: X sorts before
        // "ignored" because uppercase letters precede lowercase ones.
        metadata.parseJson(R"({"Obj": {"b": {"Y": "Float4"}, "a": {"X": "Float1", "ignored": "Float4"}},
                               "Scalar": 3, "Arr": [{"Z": "Int2"}]})");
        // A failed ASSERT returns from the lambda alone, so the checks after captureLog still run.
        // It also guards the indexing below.
        ASSERT_EQ(metadata.getConstantBuffers().size(), 3u);
        // Members in key order: "Arr", "Obj", "Scalar".
        const zge::ConstantBufferMetaData& object = *metadata.getConstantBuffers()[1];
        ASSERT_EQ(object.name, "Obj");
        ASSERT_EQ(object.uniforms.size(), 2u);
        EXPECT_EQ(object.uniforms[0].name, "X");
        EXPECT_EQ(object.uniforms[1].name, "Y");
        // X ends at byte 4, and a Float4 there would run to 20, across the row boundary, so Y
        // starts at 16.
        EXPECT_EQ(object.uniforms[1].byteOffset, 16u);
        // A value that is neither object nor array still makes a named buffer, with no constants
        // and size 0.
        EXPECT_TRUE(metadata.getConstantBuffers()[2]->uniforms.empty());
        EXPECT_EQ(metadata.getConstantBuffers()[2]->getRequiredSpaceForUniforms(), 0u);

        zge::ConstantBufferMetaDataManager broken;
        broken.parseJson("{ not json");
        EXPECT_TRUE(broken.getConstantBuffers().empty());
    });
    EXPECT_TRUE(raises(
        [] {
            zge::ConstantBufferMetaDataManager metadata;
            // Type names are case sensitive: "Float4" is known, "float4" is not.
            metadata.parseJson(R"({"B": [{"C": "float4"}]})");
        },
        "Couldn't find shader primitive type: float4 in the array of shader primitive types, typo perhaps?"));
    EXPECT_TRUE(raises(
        [] { zge::ConstantBufferMetaDataManager::getInstance()->findConstantBuffer("Nowhere"); },
        "Couldn't find the constant buffer named: Nowhere was it properly reflected in the uniforms metadata "
        "file?"));
    EXPECT_TRUE(raises(
        [] { zge::GlobalConstantBufferManager::getInstance()->findConstantBufferContainer("Nowhere"); },
        "Couldn't find the constant buffer named: Nowhere"));
}

TEST_F(ConstantBufferMetaDataManagerTest, GroupsFindTheirConstantsByNameAndType) {
    const zge::GlobalConstantBuffers& groups = *zge::GlobalConstantBuffers::getInstance();
    EXPECT_NE(groups.worldConstants.WORLDVIEWPROJ, nullptr);
    EXPECT_NE(groups.perFrameConstants.RENDER_DISTANCE, nullptr);
    EXPECT_NE(groups.weatherConstants.PARTICLE_BOX, nullptr);
    EXPECT_EQ(groups.perFrameConstants.FOG_CONTROL->byteOffset, 48u);
    // 72 is 4 * 16 + 8, so this constant starts in the middle of a row.
    EXPECT_EQ(groups.entityConstants.GLINT_UV_SCALE->byteOffset, 72u);

    // A constant of another type than the group's stays null.
    std::optional<zge::GlobalConstantBufferManager> manager;
    // The manager is built late, inside captureLog, because the fixture's own instance already
    // exists. The optional keeps it alive after the lambda, as the containers read below belong to
    // it.
    captureLog([&] {
        manager.emplace();
        zge::ConstantBufferMetaDataManager metadata;
        metadata.parseJson(R"({"ShaderConstants": [{"CURRENT_COLOR": "Float3"}, {"DARKEN": "Float4"}]})");
        manager->allocateContainer(*metadata.getConstantBuffers().front());
    });
    zge::ShaderConstants shaderConstants;
    // A raw pointer into the manager, which has to outlive its use here.
    shaderConstants.container = manager->getContainers().front().get();
    // CURRENT_COLOR was declared as Float3, so the lookup finds it but the cast to Float4 gives
    // null. DARKEN has the matching type and passes.
    EXPECT_EQ(zge::shaderConstantAs<zge::ShaderConstantFloat4>(
                  shaderConstants.container->findShaderConstant("CURRENT_COLOR")),
              nullptr);
    EXPECT_NE(zge::shaderConstantAs<zge::ShaderConstantFloat4>(
                  shaderConstants.container->findShaderConstant("DARKEN")),
              nullptr);
}

TEST_F(ConstantBufferMetaDataManagerTest, WorldConstantsRefreshOnlyWhenAStackChanged) {
    zge::GlobalConstantBuffers& groups = *zge::GlobalConstantBuffers::getInstance();
    zge::ConstantBufferContainerGL& world = *groups.worldConstants.container;
    // Settles whatever earlier changes left dirty, so that the count taken next is a stable
    // baseline.
    groups.worldConstants.refreshWorldConstants(*context);
    const uint64_t uploads = world.getUploadCount();
    groups.worldConstants.refreshWorldConstants(*context);
    EXPECT_EQ(world.getUploadCount(), uploads);
    {
        // The pushed entry lives as long as ref, and the end of this block pops it. The projection
        // matrix is written in place without a push, so the pop does not restore it.
        auto ref = zge::worldMatrixStack.push();
        *ref = glm::mat4(2.0f);
        zge::projectionMatrixStack.getTop() = glm::mat4(3.0f);
        groups.worldConstants.refreshWorldConstants(*context);
        // Two stacks changed, yet one refresh makes one upload.
        EXPECT_EQ(world.getUploadCount(), uploads + 1);
        EXPECT_EQ(groups.worldConstants.WORLD->getData(), glm::mat4(2.0f));
        // The product has 6 on its diagonal. The view matrix has to be the identity for this to
        // hold.
        EXPECT_EQ(groups.worldConstants.WORLDVIEWPROJ->getData(), glm::mat4(3.0f) * glm::mat4(2.0f));
        EXPECT_FALSE(zge::worldMatrixStack.isDirty());
    }
    // The pop dirtied the stack again.
    groups.worldConstants.refreshWorldConstants(*context);
    EXPECT_EQ(world.getUploadCount(), uploads + 2);
}

TEST_F(ConstantBufferMetaDataManagerTest, AnUploadLeavesTheShadowCopyInTheBuffer) {
    zge::GlobalConstantBuffers& groups = *zge::GlobalConstantBuffers::getInstance();
    zge::ConstantBufferContainerGL& world = *groups.worldConstants.container;
    // The second scale shows that a later upload replaces the bytes of the first one.
    for (const float scale : {2.0f, 5.0f}) {
        auto ref = zge::worldMatrixStack.push();
        *ref = glm::mat4(scale);
        groups.worldConstants.refreshWorldConstants(*context);
        const std::vector<uint8_t>& shadow = world.getShadow();
        std::vector<uint8_t> stored(shadow.size());
        // glGetBufferSubData reads from the buffer bound to the target, so the bind must come
        // first.
        glBindBuffer(GL_UNIFORM_BUFFER, world.getBufferObject());
        glGetBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(stored.size()), stored.data());
        EXPECT_EQ(stored, shadow) << scale;
    }
}

TEST_F(ConstantBufferMetaDataManagerTest, MapPairAndReallocationAreChecked) {
    zge::ConstantBufferContainerGL& world =
        *zge::GlobalConstantBuffers::getInstance()->worldConstants.container;
    EXPECT_TRUE(raises([&] { world.createConstantBuffer(*context); },
                       "Don't reallocate constant buffers, this is probably unintended"));
    EXPECT_TRUE(raises([&] { world.endConstantBufferUpdate(*context); },
                       "You tried to unmap a buffer even though it wasn't mapped"));
    // Never given a GL buffer, unlike the world container, so beginning an update on it must
    // raise.
    zge::ConstantBufferContainerGL fresh;
    EXPECT_TRUE(raises([&] { fresh.beginConstantBufferUpdate(*context); },
                       "You're trying to begin a constant buffer update without creating it"));
    // After the refused calls a proper begin and end pair still works. The end is needed so that
    // the shared buffer is not left mapped for later users.
    EXPECT_NE(world.beginConstantBufferUpdate(*context), nullptr);
    world.endConstantBufferUpdate(*context);
}

} // namespace
