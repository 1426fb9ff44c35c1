/*
 * Checks the boxes and textures of the frame tile, whose data bit 4 says that an eye sits in it.
 * The frame always adds its own box, the eye a second one on top, and a box is left out when it
 * does not meet the area asked about.
 */
#include "world/level/tile/EndPortalFrameTile.h"

#include "support/ChunkNeighborhood.h"
#include "support/TestEntity.h"
#include "world/level/TileSource.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const EndPortalFrameTile& frame() {
    return static_cast<const EndPortalFrameTile&>(*Tile::tiles[120]);
}

} // namespace

TEST(EndPortalFrameTileTest, AFrameIsThirteenSixteenthsHighAndItsEyeStandsToTheFullHeight) {
    ChunkNeighborhood world;
    TestEntity walker(*world.region);
    const AABB area(0.0f, 60.0f, 0.0f, 10.0f, 70.0f, 10.0f);
    // 6 is 2 | 4, the same frame with the eye. Its box runs from 5/16 to 11/16 across and from
    // 13/16 up to the full height.
    for (const int data : {2, 6}) {
        SCOPED_TRACE(data);
        world.fill({4, 64, 4}, {4, 64, 4}, FullTile(120, static_cast<uint8_t>(data)));
        std::vector<AABB> boxes;
        EXPECT_TRUE(frame().addCollisionShapes(walker, 4, 64, 4, &area, boxes));
        ASSERT_EQ(boxes.size(), data == 6 ? 2u : 1u);
        EXPECT_EQ(boxes[0], AABB(4.0f, 64.0f, 4.0f, 5.0f, 64.8125f, 5.0f));
        if (data == 6) {
            EXPECT_EQ(boxes[1], AABB(4.3125f, 64.8125f, 4.3125f, 4.6875f, 65.0f, 4.6875f));
        }
    }
    // Only boxes that meet the area are added.
    std::vector<AABB> boxes;
    // Starts above the frame's top at 64.8125 and ends at 4.2, short of the eye at 4.3125.
    const AABB aboveTheFrame(4.0f, 64.9f, 4.0f, 4.2f, 66.0f, 4.2f);
    frame().addAABBs(*world.region, 4, 64, 4, &aboveTheFrame, boxes);
    EXPECT_TRUE(boxes.empty()) << "beside the eye, above the frame";
}

TEST(EndPortalFrameTileTest, Textures) {
    ChunkNeighborhood world;
    const EndPortalFrameTile& f = frame();
    // Compares addresses, so the tile must return its own member, not an equal texture.
    EXPECT_EQ(&f.getTexture(1, 0), &f.frameTextures[2]);
    EXPECT_EQ(&f.getTexture(0, 4), &f.endStoneTexture);
    for (int8_t face = 2; face < 6; ++face) {
        EXPECT_EQ(&f.getTexture(face, 0), &f.frameTextures[1]);
    }
}
