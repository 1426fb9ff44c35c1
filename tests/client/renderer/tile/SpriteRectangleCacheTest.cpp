#include "client/renderer/tile/SpriteRectangleCache.h"

#include "Core/Resources/TextureData.h"
#include "client/renderer/Tessellator.h"
#include "client/renderer/tile/TileTessellator.h"
#include "support/TessellatorVertices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A 32 by 16 atlas: the texture at texels 16..31 is drawn from rows of
// '#' (opaque) and '.' (alpha 10, which counts as clear).
TextureData _atlas(const std::vector<std::string>& rows) {
    TextureData image(32, 16, false);
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < rows[y].size(); ++x) {
            image.pixels[((y * 32) + 16 + x) * 4 + 3] = rows[y][x] == '#' ? 255 : 10;
        }
    }
    return image;
}

// The texture at texels 16..31 of the atlas above, as its metadata gives
// it (corners pulled in a little).
TextureUVSet _uv(int index) {
    TextureUVSet uv;
    uv.u0 = 16.0f / 32.0f + 0.0001f;
    uv.u1 = 31.999f / 32.0f;
    uv.v0 = 0.0001f;
    uv.v1 = 15.999f / 16.0f;
    uv.texelWidth = 32;
    uv.texelHeight = 16;
    uv.index = index;
    return uv;
}

std::vector<SpriteRectangle> _cut(const std::vector<std::string>& rows, int index) {
    SpriteRectangleCache& cache = SpriteRectangleCache::instance();
    cache.addTexture({SpriteSource{_uv(index)}}, _atlas(rows));
    return cache.lookup(SpriteRectangleCache::keyOf(_uv(index)));
}

TEST(SpriteRectangleCacheTest, KeyAndHash) {
    TextureUVSet uv;
    uv.index = 7;
    uv.atlasIndex = 1;
    EXPECT_EQ(SpriteRectangleCache::keyOf(uv), 7 * 256 + 1);
    // FNV-1a of the bytes 0x01 0x07 0x00 0x00.
    uint32_t h = 2166136261u;
    for (uint32_t byte : {0x01u, 0x07u, 0x00u, 0x00u}) {
        h = (h ^ byte) * 16777619u;
    }
    EXPECT_EQ(SpriteRectangleCache::KeyHash()(7 * 256 + 1), h);
    // Keys of negative running indices hash without overflow.
    EXPECT_NE(SpriteRectangleCache::KeyHash()(-256), 0u);
}

TEST(SpriteRectangleCacheTest, OpaqueLShapedAndClearTextures) {
    const std::vector<std::string> full(16, std::string(16, '#'));
    EXPECT_EQ(_cut(full, 9001), (std::vector<SpriteRectangle>{{0, 0, 16, 16, 0, 0}}));

    std::vector<std::string> l(16, std::string(16, '.'));
    for (int y = 0; y < 16; ++y) {
        l[static_cast<size_t>(y)][0] = l[static_cast<size_t>(y)][1] = '#';
    }
    for (int x = 0; x < 16; ++x) {
        l[14][static_cast<size_t>(x)] = l[15][static_cast<size_t>(x)] = '#';
    }
    // The column (2 x 16 = 32) and the bar (16 x 2 = 32) tie; the bar,
    // examined last, wins; the rest of the column follows.
    EXPECT_EQ(_cut(l, 9002), (std::vector<SpriteRectangle>{{0, 14, 16, 2, 0, 0}, {0, 0, 2, 14, 0, 0}}));

    const std::vector<std::string> clear(16, std::string(16, '.'));
    EXPECT_TRUE(_cut(clear, 9003).empty());
}

TEST(SpriteRectangleCacheTest, LargerPieceFirstAndUnknownKeysEmpty) {
    std::vector<std::string> rows(16, std::string(16, '.'));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x)
            rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = '#';
    }
    rows[10][10] = '#';
    EXPECT_EQ(_cut(rows, 9004), (std::vector<SpriteRectangle>{{0, 0, 6, 4, 0, 0}, {10, 10, 1, 1, 0, 0}}));
    TextureUVSet unknown;
    unknown.index = 123456;
    EXPECT_TRUE(SpriteRectangleCache::instance().lookup(SpriteRectangleCache::keyOf(unknown)).empty());
}

TEST(SpriteRectangleCacheTest, SourcesOutsideTheImageReadAsClear) {
    SpriteSource source{_uv(9005)};
    source.x = 28;
    source.y = 0;
    source.width = 16;
    source.height = 16;
    source.offsetX = 3;
    SpriteRectangleCache::instance().addTexture({source},
                                                _atlas(std::vector<std::string>(16, std::string(16, '#'))));
    // Only the four columns 28..31 lie inside the atlas.
    EXPECT_EQ(SpriteRectangleCache::instance().lookup(SpriteRectangleCache::keyOf(source.uv)),
              (std::vector<SpriteRectangle>{{0, 0, 4, 16, 3, 0}}));
}

TEST(SpriteRectangleCacheTest, QuadsOfARectangle) {
    std::vector<std::string> rows(16, std::string(16, '.'));
    for (int y = 2; y < 6; ++y) {
        for (int x = 4; x < 12; ++x)
            rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = '#';
    }
    SpriteRectangleCache::instance().addTexture({SpriteSource{_uv(9006)}}, _atlas(rows));
    Tessellator tessellator;
    TileTessellator tiles(tessellator, nullptr);
    TextureUVSet uv = _uv(9006);
    uv.u0 = 0.0f, uv.u1 = 1.0f, uv.v0 = 0.0f, uv.v1 = 1.0f;
    tessellator.begin(zge::PrimitiveMode::QuadList);
    tiles.tessellateSpriteRectangles(0, 0, 0, uv, 16, 0.0f, Vec3(0.5f, 0, 0), true, false);
    const std::vector<TessellatorVertex> v = tessellatorVertices(tessellator);
    ASSERT_EQ(v.size(), 8u);
    // Angle 0: the columns run towards -x from the centre line; rows down
    // from the cell's top; the lean shifts the top edge by 0.5 * 2/16 and
    // the bottom edge by 0.5 * 6/16.
    const float left = 0.5f - (4.0f - 8.0f) / 16.0f, right = 0.5f - (12.0f - 8.0f) / 16.0f;
    EXPECT_FLOAT_EQ(v[0].x, left + 0.5f * 6.0f / 16.0f); // bottom left
    EXPECT_FLOAT_EQ(v[0].y, 1.0f - 6.0f / 16.0f);
    EXPECT_FLOAT_EQ(v[1].x, right + 0.5f * 6.0f / 16.0f); // bottom right
    EXPECT_FLOAT_EQ(v[2].x, right + 0.5f * 2.0f / 16.0f); // top right
    EXPECT_FLOAT_EQ(v[2].y, 1.0f - 2.0f / 16.0f);
    EXPECT_FLOAT_EQ(v[3].x, left + 0.5f * 2.0f / 16.0f); // top left
    EXPECT_FLOAT_EQ(v[0].z, 0.5f);
    EXPECT_NEAR(v[0].u, 4.0f / 16.0f + 0.0001f, 2e-5);
    EXPECT_NEAR(v[1].u, 12.0f / 16.0f - 0.0001f, 2e-5);
    EXPECT_NEAR(v[0].v, 6.0f / 16.0f - 0.0001f, 2e-5);
    EXPECT_NEAR(v[2].v, 2.0f / 16.0f + 0.0001f, 2e-5);
    // The back face: bottom-right, bottom-left, top-left, top-right.
    EXPECT_FLOAT_EQ(v[4].x, v[1].x);
    EXPECT_FLOAT_EQ(v[5].x, v[0].x);
    EXPECT_FLOAT_EQ(v[6].x, v[3].x);
    EXPECT_FLOAT_EQ(v[7].x, v[2].x);
}

} // namespace
