/*
 * Checks stone and wood slabs: which half they are placed in, which faces are drawn, what they
 * drop, and how the wood slab item merges two halves into a double slab. The low three bits of the
 * data hold the kind and bit 3 the upper half. Half and double slabs are separate tiles, 44 and 43
 * for stone, 158 and 157 for wood. Merging is tested first through placeOn in a small test world
 * and then through useOn with a real player.
 */
#include "world/level/tile/SlabTile.h"

#include "support/TestTileWorld.h"
#include "support/TileBehaviourWorld.h"
#include "support/TileTestEnvironment.h"
#include "world/level/tile/StoneSlabTile.h"
#include "world/level/tile/WoodSlabTile.h"

#include <gtest/gtest.h>

namespace {

// The accessors here dereference registered tiles and items, so a test has to call registerTiles()
// before using them.
const StoneSlabTile& stoneHalf() {
    return static_cast<const StoneSlabTile&>(*Tile::stoneSlab);
}
const WoodSlabTile& woodHalf() {
    return static_cast<const WoodSlabTile&>(*Tile::woodSlab);
}
const WoodSlabTile::Item& woodSlabItem() {
    // Casting to a reference throws std::bad_cast if a different kind of item is registered under
    // 158, so a wrong registration fails at once.
    return dynamic_cast<const WoodSlabTile::Item&>(*Item::items[158]);
}

} // namespace

TEST(SlabTileTest, AHalfSlabGoesUpWhenPlacedUnderATileOrHighOnASide) {
    TileTestEnvironment::registerTiles();
    TileBehaviourWorld world;
    struct Case {
        int8_t face;
        float clickY;
        int expected;
    };
    // The expected values are kind 3 with or without bit 3: 3 | 8 = 11. Face 0 goes up and face 1
    // stays down whatever the height of the click. On the sides exactly 0.5 is still low, and
    // 0.5001 is the first tested value that is high.
    const Case cases[] = {
        {0, 0.0f, 11}, {1, 0.9f, 3}, {2, 0.5f, 3}, {3, 0.5001f, 11}, {4, 0.2f, 3}, {5, 1.0f, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "face " << int(c.face) << " at " << c.clickY);
        EXPECT_EQ(stoneHalf().getPlacementDataValue(world.player, 0, 64, 0, c.face, 0.5f, c.clickY, 0.5f, 3),
                  c.expected);
        EXPECT_EQ(woodHalf().getPlacementDataValue(world.player, 0, 64, 0, c.face, 0.5f, c.clickY, 0.5f, 3),
                  c.expected);
    }
    EXPECT_EQ(Tile::stoneSlabFull->getPlacementDataValue(world.player, 0, 64, 0, 0, 0.5f, 0.9f, 0.5f, 3), 3)
        << "a double slab takes the item's value";
    AABB buffer;
    EXPECT_EQ(stoneHalf().getVisualShape(11, buffer, false), AABB(0.0f, 0.5f, 0.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(stoneHalf().getVisualShape(3, buffer, false), AABB(0.0f, 0.0f, 0.0f, 1.0f, 0.5f, 1.0f));
    EXPECT_EQ(Tile::stoneSlabFull->getVisualShape(11, buffer, false),
              AABB(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f));
}

TEST(SlabTileTest, HalfSlabsInTheSameHalfHideTheFacesTheyShare) {
    TileTestEnvironment::registerTiles();
    struct Case {
        const char* what;
        FullTile self;
        FullTile neighbour;
        int8_t face;
        bool drawn;
    };
    // Side faces are hidden by a slab in the same half, even one of another tile id, or by a full
    // tile. The top and bottom faces of half slabs are drawn in all these cases, including a lower
    // slab lying directly on stone.
    const Case cases[] = {
        {"two lower slabs side by side", {44, 0}, {44, 3}, 5, false},
        {"a lower and an upper slab side by side", {44, 0}, {158, 8}, 5, true},
        {"two upper slabs side by side", {44, 8}, {158, 9}, 2, false},
        {"an upper slab beside stone", {44, 8}, {1, 0}, 2, false},
        {"an upper slab beside air", {44, 8}, {0, 0}, 2, true},
        {"the top of a lower slab under stone", {44, 0}, {1, 0}, 1, true},
        {"the bottom of an upper slab over stone", {44, 8}, {1, 0}, 0, true},
        {"the bottom of a lower slab over stone", {44, 0}, {1, 0}, 0, true},
        {"the bottom of a lower slab over an upper slab", {44, 0}, {44, 8}, 0, true},
        {"the top of an upper slab under a lower slab", {44, 8}, {44, 0}, 1, true},
        {"the top of an upper slab under another", {44, 8}, {44, 8}, 1, true},
        {"the bottom of an upper slab over air", {44, 8}, {0, 0}, 0, true},
        {"a double slab beside stone", {43, 0}, {1, 0}, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TileBehaviourWorld world;
        const TilePos self(0, 64, 0);
        const TilePos neighbour = self.relative(c.face);
        world.put(self, c.self);
        world.put(neighbour, c.neighbour);
        const Tile& tile = *Tile::tiles[c.self.id];
        AABB shape;
        tile.getVisualShape(c.self.data, shape, false);
        // Takes the position of the neighbour across the face, not of the slab itself. The slab's
        // own shape has to be filled in beforehand.
        EXPECT_EQ(tile.shouldRenderFace(world.region(), neighbour.x, neighbour.y, neighbour.z, c.face, shape),
                  c.drawn);
    }
}

TEST(SlabTileTest, KindsChooseTexturesDropsAndNames) {
    TileTestEnvironment::registerTiles();
    const StoneSlabTile& stone = stoneHalf();
    Random random(3);
    EXPECT_EQ(stone.getTexture(1, 2), stone.planksTexture);
    EXPECT_EQ(stone.getResource(random, 2, 0), 158) << "planks slabs drop the oak wood slab";
    // 10 is kind 2 in the upper half. It turns into wood slab 158, where oak is kind 0, so the aux
    // value must not stay 2.
    EXPECT_EQ(stone.getSpawnResourcesAuxValue(10), 0);
    EXPECT_EQ(stone.getResource(random, 13, 0), 44);
    // 13 is 8 + 5: the half is dropped and kind 5 remains.
    EXPECT_EQ(stone.getSpawnResourcesAuxValue(13), 5);
    for (int8_t face = 0; face < 6; ++face) {
        EXPECT_EQ(stone.getTexture(face, 7), stone.stoneTopTexture);
        EXPECT_EQ(stone.getTexture(face, 0), face <= 1 ? stone.stoneTopTexture : stone.stoneSideTexture);
    }
    EXPECT_EQ(stone.getTexture(0, 1), stone.sandstoneBottomTexture);
    EXPECT_EQ(stone.getTexture(3, 9), stone.sandstoneSideTexture);
    // Called with a face alone, it gives the same side texture as kind 0.
    EXPECT_EQ(stone.getTexture(2), stone.stoneSideTexture);
    EXPECT_EQ(Tile::stoneSlabFull->getResource(random, 4, 0), 44);
    // Two, so that breaking a double slab returns both halves.
    EXPECT_EQ(Tile::stoneSlabFull->getResourceCount(random, 4, 0), 2);
    EXPECT_EQ(stone.getResourceCount(random, 4, 0), 1);

    const WoodSlabTile& wood = woodHalf();
    EXPECT_EQ(wood.getTexture(1, 13), wood.textures.getUV(5));
    // Kind 7 is out of range and takes the oak texture, while 13 above is simply kind 5 in the
    // upper half.
    EXPECT_EQ(wood.getTexture(1, 7), wood.textures.getUV(0));
    EXPECT_EQ(Tile::woodSlabFull->getResource(random, 3, 0), 158);
    EXPECT_EQ(Tile::woodSlabFull->getSpawnResourcesAuxValue(11), 3);
    EXPECT_EQ(Tile::woodSlabFull->getResourceCount(random, 3, 0), 2);

    struct Name {
        int aux;
        const char* key;
    };
    // Aux 7 and -1 fall back to oak, but 6 leaves the kind blank in its key.
    for (const Name& n : {Name{0, "tile.woodSlab.oak.name"}, Name{5, "tile.woodSlab.big_oak.name"},
                          Name{6, "tile.woodSlab..name"}, Name{7, "tile.woodSlab.oak.name"},
                          Name{-1, "tile.woodSlab.oak.name"}}) {
        const ItemInstance stack(158, 1, n.aux);
        EXPECT_EQ(wood.getName(&stack), n.key) << n.aux;
    }
}

TEST(SlabTileTest, AWoodSlabCompletesAHalfWoodSlabOfItsKind) {
    TileTestEnvironment::registerTiles();
    const TilePos slab(3, 64, 3);
    struct Case {
        const char* what;
        FullTile clicked;
        int8_t face;
        int aux;
        bool result;
        FullTile at;
        FullTile above;
        int left;
    };
    // A merge needs the same kind and a click on the face towards the empty half: the top of a
    // lower slab or the bottom of an upper one. It changes 158 to 157 and keeps the data, so the
    // upper slab's 10 stays 10. Clicking the top of an upper slab places a new lower slab above
    // instead.
    const Case cases[] = {
        {"lower slab, top face", {158, 2}, 1, 2, true, {157, 2}, {0, 0}, 4},
        {"upper slab, bottom face: bit 3 stays", {158, 10}, 0, 2, true, {157, 10}, {0, 0}, 4},
        {"another kind: nothing at all", {158, 2}, 1, 1, false, {158, 2}, {0, 0}, 5},
        {"upper slab, top face: placed above", {158, 10}, 1, 2, true, {158, 10}, {158, 2}, 4},
        {"a stone slab: placed above", {44, 2}, 1, 2, true, {44, 2}, {158, 2}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestTileWorld world;
        world.set(slab, c.clicked);
        ItemInstance stack(158, 5, c.aux);
        EXPECT_EQ(woodSlabItem().placeOn(stack, world, slab.x, slab.y, slab.z, c.face, 0.5f, 0.5f, 0.5f),
                  c.result);
        EXPECT_EQ(world.at(slab), c.at);
        EXPECT_EQ(world.at(slab.above()), c.above);
        EXPECT_EQ(stack.count, c.left);
        // Four left means that one was used, and each use must make exactly one sound.
        if (c.left == 4) {
            ASSERT_EQ(world.sounds.size(), 1u);
            EXPECT_EQ(world.sounds[0].name, "step.wood");
        }
    }

    TestTileWorld blocked;
    blocked.set(slab, {158, 0});
    // The box starts at y 64.6, clear of the lower slab, which ends at 64.5, but inside the half
    // that the merge would fill.
    blocked.entityBoxes.push_back(AABB(3.2f, 64.6f, 3.2f, 3.8f, 66.0f, 3.8f));
    ItemInstance stack(158, 5, 0);
    EXPECT_TRUE(woodSlabItem().placeOn(stack, blocked, slab.x, slab.y, slab.z, 1, 0.5f, 0.5f, 0.5f))
        << "the click is used up";
    EXPECT_EQ(blocked.at(slab), FullTile(158, 0));
    // Although the call returned true, no slab was taken from the stack.
    EXPECT_EQ(stack.count, 5);
}

TEST(SlabTileTest, TheWoodSlabItemMergesThroughThePlayer) {
    TileTestEnvironment::registerTiles();
    TileBehaviourWorld world;
    const TilePos slab(3, 64, 3);
    world.put(slab, {158, 4});
    // Two slabs, one for the merge and one for the side click after it.
    ItemInstance stack(158, 2, 4);
    EXPECT_TRUE(stack.useOn(world.player, slab.x, slab.y, slab.z, 1, 0.5f, 1.0f, 0.5f));
    EXPECT_EQ(world.at(slab), FullTile(157, 4));
    EXPECT_EQ(stack.count, 1);
    // The sound comes from the centre of the slab's cell, not from the clicked point.
    EXPECT_EQ(world.listener.only("sound"), std::vector<std::string>{"sound step.wood 3.5,64.5,3.5"});
    // A side click high on a tile places an upper half slab beside it.
    EXPECT_TRUE(stack.useOn(world.player, slab.x, slab.y, slab.z, 5, 1.0f, 0.75f, 0.5f));
    // Face 5 leads to x + 1, and a click at 0.75 is above the middle, so kind 4 gets bit 3: 4 | 8
    // = 12.
    EXPECT_EQ(world.at(slab.relative(5)), FullTile(158, 12));
}
