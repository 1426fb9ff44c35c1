#include "world/item/TileItem.h"

#include "Core/Resources/TextureAtlas.h"
#include "support/TestTileWorld.h"
#include "support/TileTestEnvironment.h"
#include "world/item/ClothTileItem.h"
#include "world/item/LeafTileItem.h"

#include <gtest/gtest.h>

TEST(TileItemTest, PlacesNextToTheClickedFaceOrIntoATileItBuildsOver) {
    TileTestEnvironment::registerTiles();
    const TileItem& stoneItem = dynamic_cast<const TileItem&>(*Item::items[4]);
    TestTileWorld world;
    const TilePos wall(0, 64, 0);
    world.set(wall, {1, 0});
    ItemInstance stack(4, 2, 3);
    ASSERT_TRUE(stoneItem.placeOn(stack, world, wall.x, wall.y, wall.z, 5, 1.0f, 0.5f, 0.5f));
    EXPECT_EQ(world.at(wall.relative(5)), FullTile(4, 0)) << "a plain tile item places data 0";
    EXPECT_EQ(stack.count, 1);

    const TilePos grass(3, 64, 0);
    world.set(grass, {31, 1});
    ASSERT_TRUE(stoneItem.placeOn(stack, world, grass.x, grass.y, grass.z, 3, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(world.at(grass), FullTile(4, 0)) << "tall grass is built over";
    EXPECT_TRUE(stack.isNull()) << "the last item used";

    EXPECT_FALSE(stoneItem.placeOn(stack, world, wall.x, wall.y, wall.z, 4, 0.0f, 0.5f, 0.5f));
}

TEST(TileItemTest, VariantItemsPlaceTheirData) {
    TileTestEnvironment::registerTiles();
    EXPECT_EQ(Item::items[35]->getLevelDataForAuxValue(14), 14);
    EXPECT_EQ(Item::items[18]->getLevelDataForAuxValue(2), 10) << "placed leaves are persistent";
    EXPECT_EQ(Item::items[161]->getLevelDataForAuxValue(1), 9);
    EXPECT_EQ(Item::items[6]->getLevelDataForAuxValue(5), 5);
    EXPECT_EQ(Item::items[1]->getLevelDataForAuxValue(3), 3);
    EXPECT_EQ(Item::items[20]->getLevelDataForAuxValue(3), 0);
}

TEST(TileItemTest, ColourTexturesAndIcons) {
    TileTestEnvironment::registerTiles();
    const auto& wool = dynamic_cast<const TileItem&>(*Item::items[35]);
    const TextureAtlasTextureItem& colours = Tile::textureAtlas->getTextureItem("wool");
    ASSERT_EQ(colours.uvCount, 16);
    for (int data = 0; data < 16; ++data) {
        EXPECT_EQ(Tile::wool->getTexture(2, data), colours.uvs[static_cast<size_t>(data)]) << data;
        EXPECT_EQ(wool.getIcon(data, 0, false), colours.uvs[static_cast<size_t>(data)]) << data;
    }
    EXPECT_EQ(Tile::wool->getTexture(0, 16), colours.uvs[0]);
    EXPECT_EQ(Tile::wool->getTexture(0, -1), colours.uvs[0]);
    EXPECT_EQ(Tile::wool->texture, colours.uvs[0]);
    EXPECT_EQ(wool.icon, colours.uvs[0]) << "a tile item's icon is its tile's face 2";
}

TEST(TileItemTest, StacksCopyTheirUserData) {
    TileTestEnvironment::registerTiles();
    ItemInstance named(1, 3, 2);
    named.setCustomName("Rock");
    const ItemInstance copy = named;
    named.setCustomName("Pebble");
    EXPECT_EQ(copy.getName(), "\u00a7oRock\u00a7r") << "a deep copy";
    EXPECT_EQ(copy.getId(), 1);
    EXPECT_EQ(copy.count, 3);
    EXPECT_EQ(named.getName(), "\u00a7oPebble\u00a7r");
    EXPECT_EQ(ItemInstance(1, 1, 0).getName(), "tile.stone.name");

    const ItemInstance unknown(600, 1, 0);
    EXPECT_FALSE(unknown.valid);
    EXPECT_EQ(unknown.getId(), -1);
    EXPECT_EQ(unknown.count, 255);
    EXPECT_TRUE(unknown.isNull());
}
