/*
 * Checks tiles that keep several variants under one id: which texture a face shows for a data
 * value, what name an item stack gets and what is dropped. Data values outside the known range are
 * tried on purpose, because the classes differ in their fallback: some return to the first
 * variant, others use a texture or name of their own. The local helper variant states the texture
 * rule, and the first test applies it class by class.
 */
#include "world/level/tile/StoneTile.h"

#include "support/TileTestEnvironment.h"
#include "util/Random.h"
#include "world/item/ItemInstance.h"
#include "world/level/tile/ColoredTile.h"
#include "world/level/tile/MultiTextureTile.h"
#include "world/level/tile/QuartzBlockTile.h"
#include "world/level/tile/SandStoneTile.h"
#include "world/level/tile/WoodTile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The variant of `item` a data value shows: its own texture while in the
// entry, else `fallback`.
const TextureUVSet& variant(const TextureAtlasTextureItem& item, int data, const TextureUVSet& fallback) {
    // The test for negative data has to come before the cast, since -1 as a size_t would be a huge
    // index.
    return data >= 0 && data < item.uvCount ? item.uvs[static_cast<size_t>(data)] : fallback;
}

} // namespace

TEST(VariantTileTest, EveryDataValueShowsItsVariantOrTheFallbackOfItsClass) {
    TileTestEnvironment::registerTiles();
    const auto& stone = static_cast<const StoneTile&>(*Tile::stone);
    const auto& planks = static_cast<const WoodTile&>(*Tile::planks);
    const auto& clay = static_cast<const ColoredTile&>(*Tile::stainedClay);
    const auto& bricks = static_cast<const MultiTextureTile&>(*Tile::stoneBrick);
    const auto& sandstone = static_cast<const SandStoneTile&>(*Tile::sandStone);
    ASSERT_EQ(stone.textures.uvCount, 7);
    ASSERT_EQ(planks.textures.uvCount, 6);
    ASSERT_EQ(clay.textures.uvCount, 16);
    ASSERT_GE(bricks.textures.uvCount, 4);
    const TextureUVSet none;
    // If the two were equal, the loop below could not tell a fallback to the bricks' own texture
    // from a fallback to entry 0.
    ASSERT_NE(bricks.texture, bricks.textures.uvs[0]) << "stone bricks have no texture of their own";
    // The range goes one step past both ends of the largest set: -1 lies below every set, and 16
    // lies above the 16 entries of stained clay. Stone already falls back from 7 and planks from
    // 6.
    for (int data = -1; data < 17; ++data) {
        SCOPED_TRACE(data);
        for (int8_t face = 0; face < 6; ++face) {
            EXPECT_EQ(stone.getTexture(face, data), variant(stone.textures, data, stone.textures.uvs[0]));
            EXPECT_EQ(planks.getTexture(face, data), variant(planks.textures, data, planks.textures.uvs[0]));
            EXPECT_EQ(clay.getTexture(face, data), variant(clay.textures, data, clay.textures.uvs[0]));
            EXPECT_EQ(bricks.getTexture(face, data), variant(bricks.textures, data, bricks.texture));
        }
        EXPECT_EQ(sandstone.getTexture(1, data), sandstone.topTexture);
        // Face 0 is the underside. Data -1 and 0 show the bottom texture there, and 1 to 16 show
        // the top one.
        EXPECT_EQ(sandstone.getTexture(0, data), data <= 0 ? sandstone.bottomTexture : sandstone.topTexture)
            << "chiseled and smooth sandstone show their top below too";
        EXPECT_EQ(sandstone.getTexture(3, data), variant(sandstone.textures, data, sandstone.texture));
    }
    EXPECT_EQ(bricks.getTexture(2, 9), none) << "an all-zero rectangle";
    // Without this difference the underside check in the loop would pass whichever of the two
    // textures was returned.
    EXPECT_NE(sandstone.topTexture, sandstone.bottomTexture);
}

TEST(VariantTileTest, QuartzPillarsAndChiseledBlocksHaveTheirOwnFaces) {
    TileTestEnvironment::registerTiles();
    const auto& quartz = static_cast<const QuartzBlockTile&>(*Tile::quartzBlock);
    const auto& t = quartz.textures;
    struct Case {
        int data;
        // The references point into quartz.textures, which belongs to the registered tile and
        // outlives the table.
        const TextureUVSet& side;
        const TextureUVSet& top;
        const TextureUVSet& bottom;
    };
    // Plain quartz needs three textures, while data 1 and 2 use one texture for both ends. Data 3
    // has no entry of its own and looks like data 0.
    const Case cases[] = {
        {0, t[2], t[1], t[0]}, {1, t[5], t[6], t[6]}, {2, t[3], t[4], t[4]}, {3, t[2], t[1], t[0]}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        EXPECT_EQ(quartz.getTexture(1, c.data), c.top);
        EXPECT_EQ(quartz.getTexture(0, c.data), c.bottom);
        for (int8_t face = 2; face < 6; ++face) {
            EXPECT_EQ(quartz.getTexture(face, c.data), c.side);
        }
    }
}

TEST(VariantTileTest, NamesFollowTheVariant) {
    TileTestEnvironment::registerTiles();
    struct Case {
        const Tile* tile;
        int aux;
        const char* key;
    };
    // Values past the end show how the classes differ. Stone 7, planks 6 and clay 16 take the name
    // of variant 0, whereas stone bricks 5 and -1 and sandstone 3 lose the variant part
    // altogether. Quartz 18 is named like 2, which is 18 - 16, but 5 falls back to the default.
    const Case cases[] = {
        {Tile::stone, 0, "tile.stone.stone.name"},
        {Tile::stone, 6, "tile.stone.andesiteSmooth.name"},
        {Tile::stone, 7, "tile.stone.stone.name"},
        {Tile::planks, 5, "tile.wood.big_oak.name"},
        {Tile::planks, 6, "tile.wood.oak.name"},
        {Tile::stainedClay, 0, "tile.clayHardenedStained.white.name"},
        {Tile::stainedClay, 3, "tile.clayHardenedStained.lightBlue.name"},
        {Tile::stainedClay, 15, "tile.clayHardenedStained.black.name"},
        {Tile::stainedClay, 16, "tile.clayHardenedStained.white.name"},
        {Tile::stoneBrick, 0, "tile.stonebricksmooth.default.name"},
        {Tile::stoneBrick, 3, "tile.stonebricksmooth.chiseled.name"},
        {Tile::stoneBrick, 5, "tile.stonebricksmooth.name"},
        {Tile::stoneBrick, -1, "tile.stonebricksmooth.name"},
        {Tile::sandStone, 1, "tile.sandStone.chiseled.name"},
        {Tile::sandStone, 3, "tile.sandStone.name"},
        {Tile::quartzBlock, 0, "quartzBlock.default.name"},
        {Tile::quartzBlock, 1, "quartzBlock.chiseled.name"},
        {Tile::quartzBlock, 18, "quartzBlock.lines.name"},
        {Tile::quartzBlock, 5, "quartzBlock.default.name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tile->id << " aux " << c.aux);
        const ItemInstance stack(c.tile->id, 1, c.aux);
        EXPECT_EQ(c.tile->getName(&stack), c.key);
    }
}

TEST(VariantTileTest, StoneDropsCobblestoneAndEveryOtherVariantItself) {
    TileTestEnvironment::registerTiles();
    Random random(1);
    // Only data 0 turns into another tile, id 4. Data 1 drops stone itself and keeps 1 as the aux
    // value, so the variant survives.
    EXPECT_EQ(Tile::stone->getResource(random, 0, 0), 4);
    EXPECT_EQ(Tile::stone->getResource(random, 1, 0), 1);
    EXPECT_EQ(Tile::stone->getSpawnResourcesAuxValue(1), 1);
    for (const Tile* tile :
         {Tile::planks, Tile::stainedClay, Tile::stoneBrick, Tile::sandStone, Tile::quartzBlock}) {
        SCOPED_TRACE(tile->id);
        EXPECT_EQ(tile->getResource(random, 2, 0), tile->id);
        EXPECT_EQ(tile->getSpawnResourcesAuxValue(2), 2);
    }
}
