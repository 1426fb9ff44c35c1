/*
 * Checks when a slab item turns a clicked half slab into a double one and when it places a slab of
 * its own instead. The tests call placeOn on the registered item with a test world, so no player
 * is involved. The low three bits of a slab's data are its kind and 8 marks the upper half.
 * registerTiles must run first, because the item is fetched from the static table.
 */
#include "world/item/StoneSlabTileItem.h"

#include "support/TestTileWorld.h"
#include "support/TileTestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// The cast to a reference throws if item 44 is of another class, so a wrong registration cannot
// pass unnoticed.
const StoneSlabTileItem& _slabItem() {
    return dynamic_cast<const StoneSlabTileItem&>(*Item::items[44]);
}

} // namespace

TEST(StoneSlabTileItemTest, MergesOnlyOntoTheOpenFaceOfAHalfSlabOfItsKind) {
    TileTestEnvironment::registerTiles();
    const TilePos slab(3, 64, 3);
    struct Case {
        const char* what;
        FullTile clicked;
        int8_t face;
        int aux;
        // The tiles at the slab and above it afterwards.
        FullTile at;
        FullTile above;
    };
    // Data 11 is 8 + 3, an upper slab of kind 3; merged with another of kind 3 it becomes tile 43
    // with data 3. The top face of an upper slab and the bottom face of a lower one are not open
    // for merging.
    const Case cases[] = {
        {"lower slab, top face", {44, 3}, 1, 3, {43, 3}, {0, 0}},
        {"upper slab, bottom face", {44, 11}, 0, 3, {43, 3}, {0, 0}},
        {"other kind: placed above as a slab", {44, 3}, 1, 4, {44, 3}, {44, 4}},
        {"upper slab, top face: placed above", {44, 11}, 1, 3, {44, 11}, {44, 3}},
        {"not a half slab", {1, 0}, 1, 0, {1, 0}, {44, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case, so that exactly one sound can be expected.
        TestTileWorld world;
        world.set(slab, c.clicked);
        ItemInstance stack(44, 5, c.aux);
        EXPECT_TRUE(_slabItem().placeOn(stack, world, slab.x, slab.y, slab.z, c.face, 0.5f, 0.5f, 0.5f));
        EXPECT_EQ(world.at(slab), c.at);
        EXPECT_EQ(world.at(slab.above()), c.above);
        EXPECT_EQ(stack.count, 4) << "one item used";
        ASSERT_EQ(world.sounds.size(), 1u);
        EXPECT_EQ(world.sounds[0].name, "step.stone");
        EXPECT_EQ(world.sounds[0].volume, 1.0f);
        EXPECT_EQ(world.sounds[0].pitch, 0.8f);
    }
}

TEST(StoneSlabTileItemTest, BlockedOrEmptyStacksChangeNothing) {
    TileTestEnvironment::registerTiles();
    const TilePos slab(3, 64, 3);
    TestTileWorld world;
    world.set(slab, {44, 2});
    // The box starts at 64.6, above the lower slab's top at 64.5, so it is only the full double
    // slab that would run into it.
    world.entityBoxes.push_back(AABB(3.2f, 64.6f, 3.2f, 3.8f, 66.0f, 3.8f));
    ItemInstance stack(44, 5, 2);
    EXPECT_TRUE(_slabItem().placeOn(stack, world, slab.x, slab.y, slab.z, 1, 0.5f, 0.5f, 0.5f))
        << "the click is used up";
    EXPECT_EQ(world.at(slab), FullTile(44, 2));
    EXPECT_EQ(stack.count, 5);

    // With the entity gone, the empty count alone explains the next refusal.
    world.entityBoxes.clear();
    ItemInstance empty(44, 0, 2);
    EXPECT_FALSE(_slabItem().placeOn(empty, world, slab.x, slab.y, slab.z, 1, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(world.at(slab), FullTile(44, 2));

    world.instabuild = true;
    // The same click that was blocked before now merges.
    EXPECT_TRUE(_slabItem().placeOn(stack, world, slab.x, slab.y, slab.z, 1, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(world.at(slab), FullTile(43, 2));
    EXPECT_EQ(stack.count, 5) << "instant building costs nothing";
}
