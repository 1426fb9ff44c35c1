/*
 * Turns the opaque texels of an image into small solid blocks and checks how many quads come out,
 * how they are wound and how they are coloured. A texel gets side faces only where its neighbour
 * is transparent, so the counts can be worked out from the outline of the picture. With the last
 * argument true the vertices carry normals; with false the light is baked into the colour and the
 * back is left out.
 */
#include "client/renderer/TextureTessellator.h"

#include "Core/Resources/TextureData.h"
#include "client/renderer/Tessellator.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TextureData image(int width, int height, uint8_t alpha) {
    TextureData data(width, height, false);
    for (size_t i = 0; i < data.pixels.size(); i += 4) {
        data.pixels[i] = 200;
        data.pixels[i + 1] = 100;
        data.pixels[i + 2] = 40;
        data.pixels[i + 3] = alpha;
    }
    return data;
}

TEST(TextureTessellatorTest, QuadCounts) {
    struct Case {
        TextureData picture;
        int x0, y0, x1, y1;
        uint32_t vertices;
    };
    TextureData single = image(4, 4, 0);
    // The alpha byte of the texel in column 2, row 1, at four bytes a texel.
    single.pixels[(1 * 4 + 2) * 4 + 3] = 255;
    TextureData edge = image(4, 1, 0);
    edge.pixels[3] = 255; // only column 0 is opaque
    // A full 16 by 16 image has 256 front and 256 back quads and 16 sides along each of its 4
    // edges, 576 in all. A lone texel has 6. Alpha 9 still counts as transparent and gives
    // nothing.
    const Case cases[] = {
        {image(16, 16, 255), 0, 0, 15, 15, 576 * 4},
        {image(16, 16, 9), 0, 0, 15, 15, 0},
        {single, 0, 0, 3, 3, 6 * 4},
        // Columns 3 and 4 of a 4-wide image: the second wraps to column 0.
        {edge, 3, 0, 4, 0, 6 * 4},
    };
    for (const Case& c : cases) {
        Tessellator t;
        TextureTessellator tessellator(t);
        tessellator.tessellate(c.picture, c.x0, c.y0, c.x1, c.y1, true, true);
        EXPECT_EQ(t.getVertexCount(), c.vertices);
        EXPECT_EQ(t.getIndexCount(), c.vertices / 4 * 6);
        if (c.vertices > 0) {
            EXPECT_EQ(t.getIndexSize(), 2u);
        }
    }
}

TEST(TextureTessellatorTest, SingleTexelFacesAndFlips) {
    TextureData texel = image(1, 1, 255);
    Tessellator t;
    TextureTessellator tessellator(t);
    tessellator.tessellate(texel, 0, 0, 0, 0, true, true);
    ASSERT_EQ(t.getIndexCount(), 36u);
    EXPECT_TRUE(t.getVertexFormat().hasField(zge::VertexField::NORMAL));
    const size_t stride = t.getVertexFormat().stride;
    std::vector<uint16_t> indices(36);
    // Six quads give 24 vertices, with 36 indices of 2 bytes behind them.
    std::memcpy(indices.data(), t.getData().data() + 24 * stride, 72);
    // Front, back, -x, +x (flipped), -z, +z (flipped).
    const bool flipped[6] = {false, false, false, true, false, true};
    for (uint16_t q = 0; q < 6; ++q) {
        const uint16_t a = q * 4;
        // Quad q uses the vertices from 4 * q on. For the flipped quad 3 that is 15, 14, 13, 12,
        // 15, 13, which turns its winding round.
        const std::vector<uint16_t> expected =
            flipped[q] ? std::vector<uint16_t>{uint16_t(a + 3), uint16_t(a + 2), uint16_t(a + 1), a,
                                               uint16_t(a + 3), uint16_t(a + 1)}
                       : std::vector<uint16_t>{a, uint16_t(a + 1), uint16_t(a + 2), uint16_t(a + 3),
                                               a, uint16_t(a + 2)};
        EXPECT_EQ(std::vector<uint16_t>(indices.begin() + q * 6, indices.begin() + q * 6 + 6), expected) << q;
    }
}

TEST(TextureTessellatorTest, BakedShadeDarkensTheFront) {
    TextureData texel = image(1, 1, 255);
    Tessellator t;
    TextureTessellator tessellator(t);
    tessellator.lightDirection = {0.8f, 1.0f, 0.0f};
    tessellator.tessellate(texel, 0, 0, 0, 0, true, false);
    EXPECT_FALSE(t.getVertexFormat().hasField(zge::VertexField::NORMAL));
    const size_t colorOffset = t.getVertexFormat().getFieldOffset(zge::VertexField::COLOR);
    uint8_t color[4];
    // Reads the first vertex, which belongs to the front face.
    std::memcpy(color, t.getData().data() + colorOffset, 4);
    // 200 * 0.75 = 150, truncated after the division by 255.
    EXPECT_NEAR(color[0], 150, 1);
    EXPECT_NEAR(color[1], 75, 1);
    // The shade applies to the colour channels; alpha keeps its full value.
    EXPECT_EQ(color[3], 255);
    // 5 quads: no back face.
    EXPECT_EQ(t.getVertexCount(), 20u);
}

} // namespace
