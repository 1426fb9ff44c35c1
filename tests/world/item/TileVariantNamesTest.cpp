/*
 * Compares the name key of a stack with a table of tile ids and aux values, taken from inside and
 * outside the range of variants. The tiles are registered first, as the stack finds its name
 * through the tile's id.
 */
#include "support/TileTestEnvironment.h"
#include "world/item/Item.h"
#include "world/item/ItemInstance.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

// The localisation keys of variant stacks. No language is loaded, so a name
// is its key. Any aux outside a variant table, negative ones included, names
// the table's first entry.
TEST(TileVariantNamesTest, KeysOfVariantStacks) {
    TileTestEnvironment::registerTiles();
    struct Case {
        int id;
        int aux;
        const char* name;
    };
    // How a stray aux is treated depends on the tile. Cloth keeps the low four bits, so 16 becomes
    // 0, white, and -1 becomes 15, black. Saplings keep the low three: 13 & 7 = 5 is big_oak,
    // while 6 has no entry and falls back to oak. Leaves do not wrap: 161 with -3 is acacia, the
    // first entry, where -3 & 3 = 1 would be big_oak.
    const Case cases[] = {
        {35, 0, "tile.cloth.white.name"},
        {35, 1, "tile.cloth.orange.name"},
        {35, 15, "tile.cloth.black.name"},
        {35, 16, "tile.cloth.white.name"},
        {35, -1, "tile.cloth.black.name"},
        {171, 15, "tile.woolCarpet.black.name"},
        {44, 5, "tile.stoneSlab.smoothStoneBrick.name"},
        {44, 6, "tile.stoneSlab.quartz.name"},
        {44, 7, "tile.stoneSlab.stone.name"},
        {44, 9, "tile.stoneSlab.stone.name"},
        {44, -1, "tile.stoneSlab.stone.name"},
        {44, -32768, "tile.stoneSlab.stone.name"},
        {139, 1, "tile.cobbleWall.mossy.name"},
        {139, 3, "tile.cobbleWall.normal.name"},
        {139, -2, "tile.cobbleWall.normal.name"},
        {5, 5, "tile.wood.big_oak.name"},
        {5, 9, "tile.wood.oak.name"},
        {5, -1, "tile.wood.oak.name"},
        {18, 2, "tile.leaves.birch.name"},
        {18, 4, "tile.leaves.oak.name"},
        {18, -1, "tile.leaves.oak.name"},
        {161, 1, "tile.leaves.big_oak.name"},
        {161, 2, "tile.leaves.acacia.name"},
        {161, -3, "tile.leaves.acacia.name"},
        {6, 5, "tile.sapling.big_oak.name"},
        {6, 6, "tile.sapling.oak.name"},
        {6, 13, "tile.sapling.big_oak.name"},
        {6, -1, "tile.sapling.oak.name"},
        {1, 3, "tile.stone.diorite.name"},
        {20, 0, "tile.glass.name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " aux " << c.aux);
        const ItemInstance stack(c.id, 1, c.aux);
        EXPECT_EQ(stack.getName(), c.name);
    }
}
