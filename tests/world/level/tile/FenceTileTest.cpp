/*
 * Checks how fences and fence gates shape themselves, how high they block, and how a gate is
 * placed, opened and closed. The tests set numeric tile ids and data around the cell kAt in a
 * TileBehaviourWorld, call the tile object directly and compare the box, tile or name that comes
 * back. Visual shapes are in cell coordinates from 0 to 1, while getAABB answers in world
 * coordinates, so its boxes start at y 64.
 */
#include "world/level/tile/FenceTile.h"

#include "support/TileBehaviourWorld.h"
#include "support/TileTestEnvironment.h"
#include "world/level/tile/FenceGateTile.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

const TilePos kAt(0, 64, 0);

struct Neighbour {
    // Counted from kAt, so (-1, 0, 0) is the cell to the west.
    TilePos offset;
    FullTile tile;
};

// The fence's box in cell coordinates with the given neighbours.
AABB fenceShape(const std::vector<Neighbour>& around) {
    // A new world for each call, so the neighbours of one case cannot reach into the next.
    TileBehaviourWorld world;
    world.put(kAt, {85, 0});
    for (const Neighbour& n : around) {
        world.put(kAt.neighbor(n.offset.x, n.offset.y, n.offset.z), n.tile);
    }
    AABB buffer;
    return Tile::fence->getVisualShape(world.region(), kAt.x, kAt.y, kAt.z, buffer);
}

} // namespace

TEST(FenceTileTest, ArmsReachFencesGatesAcrossThemAndSolidTilesOnly) {
    const TilePos west(-1, 0, 0), east(1, 0, 0), north(0, 0, -1), south(0, 0, 1);
    struct Case {
        const char* what;
        std::vector<Neighbour> around;
        AABB shape;
    };
    // The post covers 0.375 to 0.625 on x and z, and each arm moves one side of that box to 0 or
    // 1. Arms to the east and south together give one box from 0.375 to 1 on both axes, which
    // covers the corner between them too.
    const Case cases[] = {
        {"a lone post", {}, AABB(0.375f, 0.0f, 0.375f, 0.625f, 1.0f, 0.625f)},
        {"between two fences",
         {{west, {85, 0}}, {east, {85, 3}}},
         AABB(0.0f, 0.0f, 0.375f, 1.0f, 1.0f, 0.625f)},
        {"stone north", {{north, {1, 0}}}, AABB(0.375f, 0.0f, 0.0f, 0.625f, 1.0f, 0.625f)},
        {"pumpkin, melon and glass",
         {{north, {86, 0}}, {south, {103, 0}}, {east, {20, 0}}},
         AABB(0.375f, 0.0f, 0.375f, 0.625f, 1.0f, 0.625f)},
        {"a nether fence does not join a wooden one",
         {{south, {113, 0}}},
         AABB(0.375f, 0.0f, 0.375f, 0.625f, 1.0f, 0.625f)},
        {"gates running along x to the east and along z to the south",
         {{east, {107, 2}}, {south, {183, 1}}},
         AABB(0.375f, 0.0f, 0.375f, 1.0f, 1.0f, 1.0f)},
        {"gates turned the other way",
         {{east, {107, 1}}, {south, {184, 2}}},
         AABB(0.375f, 0.0f, 0.375f, 0.625f, 1.0f, 0.625f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fenceShape(c.around), c.shape);
    }
}

TEST(FenceTileTest, CollisionIsOneAndAHalfHighAndSelectionOne) {
    TileBehaviourWorld world;
    world.put(kAt, {85, 0});
    world.put(kAt.neighbor(1, 0, 0), {85, 0});
    AABB buffer;
    // The flag before the last argument chooses the box: false gives the collision box up to 64 +
    // 1.5 = 65.5, true the selection box up to 65. The fence to the east stretches both to x 1.
    EXPECT_EQ(Tile::fence->getAABB(world.region(), 0, 64, 0, buffer, 0, false, 0),
              AABB(0.375f, 64.0f, 0.375f, 1.0f, 65.5f, 0.625f));
    EXPECT_EQ(Tile::fence->getAABB(world.region(), 0, 64, 0, buffer, 0, true, 0),
              AABB(0.375f, 64.0f, 0.375f, 1.0f, 65.0f, 0.625f));
}

TEST(FenceTileTest, AFenceKeepsItsWoodAsItemAndName) {
    // No world is built in this test, so the tiles are registered here before Tile::fence is used.
    TileTestEnvironment::registerTiles();
    EXPECT_EQ(Tile::fence->getSpawnResourcesAuxValue(3), 3);
    // Values past the last wood and below zero fall back to the name of aux 0.
    const struct {
        int aux;
        const char* name;
    } names[] = {{0, "tile.fence.name"},
                 {3, "tile.jungleFence.name"},
                 {5, "tile.darkOakFence.name"},
                 {6, "tile.fence.name"},
                 {-1, "tile.fence.name"}};
    for (const auto& n : names) {
        const ItemInstance stack(85, 1, n.aux);
        EXPECT_EQ(Tile::fence->getName(&stack), n.name) << n.aux;
    }
    EXPECT_EQ(Tile::fence->getTexture(0, 4), Tile::planks->getTexture(0, 4));
}

TEST(FenceGateTileTest, AGateNeedsASolidMaterialBelow) {
    const struct {
        FullTile below;
        bool placed;
    } cases[] = {{{0, 0}, false}, {{50, 5}, false}, {{3, 0}, true}, {{85, 0}, true}};
    // The fence counts as ground although it does not fill its cell, while the torch does not.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.below.id));
        TileBehaviourWorld world;
        world.put(kAt.below(), c.below);
        EXPECT_EQ(Tile::fenceGate->mayPlace(world.region(), kAt.x, kAt.y, kAt.z), c.placed);
    }
}

TEST(FenceGateTileTest, AClosedGateBlocksOneAndAHalfHighAndAnOpenOneNothing) {
    TileBehaviourWorld world;
    AABB buffer;
    world.put(kAt, {107, 1});
    EXPECT_EQ(Tile::fenceGate->getAABB(world.region(), 0, 64, 0, buffer, 0, false, 0),
              AABB(0.375f, 64.0f, 0.0f, 0.625f, 65.5f, 1.0f));
    world.put(kAt, {107, 2});
    EXPECT_EQ(Tile::fenceGate->getAABB(world.region(), 0, 64, 0, buffer, 0, false, 0),
              AABB(0.0f, 64.0f, 0.375f, 1.0f, 65.5f, 0.625f));
    // 6 is direction 2 with the open bit 4 added.
    world.put(kAt, {107, 6});
    EXPECT_TRUE(Tile::fenceGate->getAABB(world.region(), 0, 64, 0, buffer, 0, false, 0).empty);
    EXPECT_EQ(Tile::fenceGate->getAABB(world.region(), 0, 64, 0, buffer, 0, true, 0),
              AABB(0.0f, 64.0f, 0.0f, 1.0f, 65.0f, 1.0f))
        << "still selectable";
}

TEST(FenceGateTileTest, AGateOpensAwayFromThePlayerAndClosesAsItIs) {
    struct Case {
        const char* what;
        int data;
        float yaw;
        int opened;
    };
    // The low two bits are the direction and 4 marks the gate open. Data 2 at yaw 0 becomes 4,
    // direction 0 and open, so the gate was turned round; data 1 at yaw 180 becomes 5 and keeps
    // its direction.
    const Case cases[] = {
        {"facing the player: turns to open away", 2, 0.0f, 4},
        {"facing the same way as the player: keeps its direction", 0, 0.0f, 4},
        {"across the player's way", 1, 180.0f, 5},
        {"the yaw of a player facing -x", 1, 90.0f, 5},
        {"facing a player at yaw 90", 3, 90.0f, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TileBehaviourWorld world;
        world.put(kAt, {107, static_cast<uint8_t>(c.data)});
        world.player.yRot = c.yaw;
        EXPECT_TRUE(Tile::fenceGate->use(world.player, kAt.x, kAt.y, kAt.z));
        EXPECT_EQ(world.at(kAt), FullTile(107, static_cast<uint8_t>(c.opened)));
        // The player turns round before closing, which would show if closing also changed the
        // direction.
        world.player.yRot = c.yaw + 180.0f;
        Tile::fenceGate->use(world.player, kAt.x, kAt.y, kAt.z);
        EXPECT_EQ(world.at(kAt), FullTile(107, static_cast<uint8_t>(c.opened & 3))) << "closing keeps it";
        // Opening and closing send one event each. The assertion stops the test before the index
        // below could run past the end.
        ASSERT_EQ(world.levelEvents(1003).size(), 2u);
        EXPECT_EQ(world.levelEvents(1003)[0]->pos, kAt.center());
    }
    TileBehaviourWorld world;
    world.player.yRot = 270.0f;
    // Yaw 270 is three quarter turns and gives direction 3; the 9 passed last leaves no trace in
    // the result.
    EXPECT_EQ(Tile::fenceGate->getPlacementDataValue(world.player, 0, 64, 0, 1, 0.5f, 0.5f, 0.5f, 9), 3);
}
