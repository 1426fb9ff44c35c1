/*
 * Pins the arithmetic that turns world positions into tiles, chunks and tiles within a chunk,
 * mainly below zero, where flooring and truncating differ. It also fixes the facing order, the
 * chunk hash and the comparison of tiles and light layers.
 */
#include "Core/Math/TilePos.h"
#include "world/level/ChunkPos.h"
#include "world/level/ChunkTilePos.h"
#include "world/level/LightLayer.h"
#include "world/level/TileID.h"

#include <gtest/gtest.h>

TEST(TilePosTest, FloorsFloats) {
    // -0.5 must become -1; a plain cast to int would give 0.
    EXPECT_EQ(TilePos(-0.5f, 0.0f, 15.99f), TilePos(-1, 0, 15));
    EXPECT_EQ(TilePos(Vec3(2.0f, -0.0f, -16.0f)), TilePos(2, 0, -16));
}

TEST(TilePosTest, Relative) {
    const TilePos p(5, 64, -3);
    // Facings run -y, +y, -z, +z, -x, +x; numbers outside 0 to 5 leave the position unchanged.
    const TilePos expected[] = {{5, 62, -3}, {5, 66, -3}, {5, 64, -5}, {5, 64, -1}, {3, 64, -3}, {7, 64, -3}};
    for (int facing = 0; facing < 6; ++facing) {
        EXPECT_EQ(p.relative(facing, 2), expected[facing]) << facing;
    }
    EXPECT_EQ(p.relative(6, 3), p);
    EXPECT_EQ(p.relative(-1, 3), p);
}

TEST(ChunkPosTest, FromTilePos) {
    struct Case {
        TilePos tile;
        ChunkPos chunk;
        ChunkTilePos local;
    };
    // Chunk -2 starts at -32, so tile -17 lies at -17 + 32 = 15 within it.
    const Case cases[] = {
        {{0, 64, 0}, {0, 0}, {0, 64, 0}},      {{15, 0, 15}, {0, 0}, {15, 0, 15}},
        {{16, 0, -1}, {1, -1}, {0, 0, 15}},    {{-1, 127, 0}, {-1, 0}, {15, 127, 0}},
        {{-17, 0, -16}, {-2, -1}, {15, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tile.x << ',' << c.tile.z);
        EXPECT_EQ(ChunkPos(c.tile), c.chunk);
        EXPECT_EQ(ChunkTilePos(c.tile), c.local);
    }
    // The product and the xor are done in 32 bits before widening; sign-extending -7 to 64 bits
    // would give another hash.
    EXPECT_EQ(ChunkPos(3, -7).hashCode(), static_cast<size_t>(3u * 522133279u ^ static_cast<uint32_t>(-7)));
}

TEST(FullTileTest, EqualityAndLayers) {
    EXPECT_EQ(FullTile(1, 2), FullTile(1, 2));
    EXPECT_NE(FullTile(1, 2), FullTile(1, 3));
    EXPECT_EQ(LightLayer::Sky.surrounding, 15);
    EXPECT_EQ(LightLayer::Block.surrounding, 0);
    EXPECT_FALSE(LightLayer::Sky == LightLayer::Block);
}
