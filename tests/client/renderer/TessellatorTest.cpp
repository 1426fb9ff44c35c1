/*
 * Checks the byte layout the tessellator produces and the life of a batch. Colour and texture
 * coordinate set before a vertex decide the format at the first vertex, vertices and then indices
 * are appended to one byte buffer, and end or draw closes the batch unless it is kept open. The
 * packing functions are tested alone, for feature levels that store normals and texture
 * coordinates differently. Drawing needs a GL context, so that part runs in its own fixture.
 */
#include "client/renderer/Tessellator.h"

#include "Renderer/HAL/Enums/FeatureLevel.h"
#include "client/renderer/renderer/MaterialPtr.h"
#include "client/renderer/renderer/RenderMaterialGroup.h"
#include "support/GLTestEnvironment.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

using zge::FeatureLevel;
using zge::PrimitiveMode;
using zge::VertexField;

TEST(TessellatorPackingTest, NormalsTexCoordsAndColours) {
    // The higher level stores signed bytes, so 0 is 0x00 and 1 is 0x7F. The 9_3 level stores
    // unsigned ones, where 0 moves to 128 and 1 becomes 255.
    EXPECT_EQ(Tessellator::packNormal(0, 1, 0, FeatureLevel::Level_11_0),
              (std::array<uint8_t, 4>{0x00, 0x7F, 0x00, 0}));
    EXPECT_EQ(Tessellator::packNormal(0, 1, 0, FeatureLevel::Level_9_3),
              (std::array<uint8_t, 4>{128, 255, 128, 0}));
    // -1 becomes -127, which is 0x81 as a byte.
    EXPECT_EQ(Tessellator::packNormal(-1, 0, 0.5f, FeatureLevel::Level_10_0)[0], 0x81);
    struct Case {
        float u;
        FeatureLevel level;
        uint16_t packed;
    };
    // Scaled to 65535, or to 32767 on level 9_1, and rounded: 0.5 gives 32767.5 and so 32768, or
    // 16383.5 and so 16384. Values outside 0 to 1 are clamped.
    const Case cases[] = {
        {0.5f, FeatureLevel::Level_11_0, 32768}, {1.0f, FeatureLevel::Level_11_0, 65535},
        {0.5f, FeatureLevel::Level_9_1, 16384},  {1.0f, FeatureLevel::Level_9_1, 32767},
        {0.0f, FeatureLevel::Level_11_0, 0},     {2.0f, FeatureLevel::Level_11_0, 65535},
        {-1.0f, FeatureLevel::Level_11_0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Tessellator::packTexCoord(c.u, c.level), c.packed) << c.u;
    }
    // Red in the lowest byte; each channel truncated and cut to 8 bits.
    EXPECT_EQ(Tessellator::packColor(1.0f, 0.5f, 0.0f, 1.0f), 0xFF007FFFu);
    // 2 * 255 is 510 or 0x1FE, and the low 8 bits are 0xFE. Colours wrap where texture coordinates
    // clamp.
    EXPECT_EQ(Tessellator::packColor(2.0f, 0.0f, 0.0f, 0.0f), 0xFEu);
}

TEST(TessellatorTest, FormatFixedAtTheFirstVertex) {
    Tessellator t;
    t.begin(PrimitiveMode::QuadList, 4);
    t.tex(0, 0);
    t.vertex(0, 0, 0);
    // Comes after the first vertex, so the format gets no colour field.
    t.color(1.0f, 1.0f, 1.0f, 1.0f);
    t.vertex(1, 0, 0);
    // A begin inside an open batch changes nothing: the mode stays, and the next two vertices join
    // the first two.
    t.begin(PrimitiveMode::TriangleList);
    t.vertex(1, 1, 0);
    t.vertex(0, 1, 0);
    EXPECT_EQ(t.getPrimitiveMode(), PrimitiveMode::QuadList);
    EXPECT_EQ(t.getVertexCount(), 4u);
    EXPECT_TRUE(t.getVertexFormat().hasField(VertexField::TEXCOORD_0));
    EXPECT_FALSE(t.getVertexFormat().hasField(VertexField::COLOR));
    // 12 bytes of position and 4 of packed texture coordinate, so four vertices take 64 bytes.
    EXPECT_EQ(t.getVertexFormat().stride, 16);
    EXPECT_EQ(t.getData().size(), 64u);
}

TEST(TessellatorTest, PositionsAreScaledOffsetAndStretched) {
    Tessellator t;
    t.begin(PrimitiveMode::TriangleList);
    t.scale = 2.0f;
    t.offset = {1.0f, 2.0f, 3.0f};
    t.stretch = {10.0f, 100.0f};
    t.vertex(1, 1, 1);
    float position[3];
    std::memcpy(position, t.getData().data(), sizeof(position));
    // Scale comes first, then offset, then stretch: (1 * 2 + 1) * 10 = 30 for x and (1 * 2 + 2) *
    // 100 = 400 for y. Stretch has no z part, so z is 1 * 2 + 3 = 5.
    EXPECT_EQ(position[0], 30.0f);
    EXPECT_EQ(position[1], 400.0f);
    EXPECT_EQ(position[2], 5.0f);
}

TEST(TessellatorTest, IndicesAndTheOpenBatch) {
    Tessellator t;
    t.begin(PrimitiveMode::TriangleList);
    for (int i = 0; i < 4; ++i) {
        t.vertex(0, 0, 0);
    }
    t.beginIndices();
    t.quad(0, false);
    t.quad(0, true);
    EXPECT_EQ(t.getIndexSize(), 2u);
    EXPECT_EQ(t.getIndexCount(), 12u);
    std::array<uint16_t, 12> indices{};
    // The indices follow the vertices in the same buffer. Four vertices with a position only take
    // 4 * 12 = 48 bytes.
    std::memcpy(indices.data(), t.getData().data() + 4 * 12, sizeof(indices));
    EXPECT_EQ(indices, (std::array<uint16_t, 12>{0, 1, 2, 3, 0, 2, 3, 2, 1, 0, 3, 1}));

    t.keepBatchOpen = true;
    // With the batch kept open, end gives back an empty mesh and the vertices stay.
    EXPECT_TRUE(t.end().isEmpty());
    EXPECT_TRUE(t.isActive());
    t.keepBatchOpen = false;
    t.resetBatch();
    EXPECT_TRUE(t.end().isEmpty());
    t.begin(PrimitiveMode::TriangleList);
    // Ending a batch without vertices gives an empty mesh too, but it does close the batch.
    EXPECT_TRUE(t.end().isEmpty());
    EXPECT_FALSE(t.isActive());
}

class TessellatorDrawTest : public GLTestEnvironment {};

TEST_F(TessellatorDrawTest, DrawAndEnd) {
    platform.files["list.json"] = R"([{"path": "m.json"}])";
    platform.files["m.json"] =
        R"({"quad": {"vertexShader": "shaders/uv.vertex", "fragmentShader": "shaders/texture.fragment"}})";
    RenderMaterialGroup group;
    group.loadList("list.json");
    const MaterialPtr material = group.getMaterialPtr("quad");
    // The shared instance is used, so the batch has to be closed again before the test ends.
    Tessellator& t = Tessellator::instance;
    t.begin(PrimitiveMode::QuadList, 4);
    t.tex(0, 0);
    for (int i = 0; i < 4; ++i) {
        t.vertex(static_cast<float>(i), 0, 0);
    }
    t.keepBatchOpen = true;
    t.draw(material);
    EXPECT_EQ(t.getVertexCount(), 4u);
    t.keepBatchOpen = false;
    // Read after the first draw, so the check below counts the second one alone.
    const uint64_t draws = context->getDrawCount();
    t.draw(material);
    EXPECT_EQ(context->getDrawCount(), draws + 1);
    EXPECT_TRUE(context->getLastDraw().indexed);
    // No indices were added by hand; drawing a quad list makes 6 for its 4 vertices.
    EXPECT_EQ(context->getLastDraw().count, 6u);
    EXPECT_FALSE(t.isActive());

    t.begin(PrimitiveMode::TriangleList);
    t.color(255, 0, 0);
    for (int i = 0; i < 3; ++i) {
        t.vertex(0, 0, 0);
    }
    const zge::Mesh mesh = t.end();
    EXPECT_FALSE(mesh.isTemporary());
    EXPECT_EQ(mesh.getVertexCount(), 3u);
    EXPECT_TRUE(mesh.getVertexFormat().hasField(VertexField::COLOR));
    // Buffer name 0 means no buffer in GL, so this mesh has one of its own.
    EXPECT_NE(mesh.getVertexBuffer().getBufferObject(), 0u);
}

} // namespace
