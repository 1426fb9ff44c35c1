/*
 * Checks how one data value holds a log's wood type in bits 0-1 and its axis in bits 2-3, and how
 * placement, textures, names and drops read it back. The first test feeds the value that placement
 * returns straight into the texture lookup. The other tests register the tiles themselves, then
 * check item names and the hay bale, which reads the same axis bits.
 */
#include "world/level/tile/LogTile.h"

#include "support/PlantWorld.h"
#include "support/TestEntity.h"
#include "support/TileTestEnvironment.h"
#include "world/item/ItemInstance.h"
#include "world/level/tile/HayBlockTile.h"

#include <gtest/gtest.h>

TEST(LogTileTest, AxisFromTheClickedFaceAndEndsAcrossIt) {
    PlantWorld w;
    TestEntity placer(w.region);
    const auto& log = static_cast<const LogTile&>(*Tile::log);
    struct Case {
        int8_t clicked;
        int axis;
        int8_t endFaces[2];
    };
    const Case cases[] = {{1, 0, {0, 1}}, {0, 0, {0, 1}}, {5, 4, {4, 5}},
                          {4, 4, {4, 5}}, {2, 8, {2, 3}}, {3, 8, {2, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.clicked));
        // Clicking face 5 with type 2 gives 4 | 2 = 6, so faces 4 and 5 show the end texture of
        // type 2 and the other four its side.
        const int data = log.getPlacementDataValue(placer, 0, 64, 0, c.clicked, 0, 0, 0, 2);
        EXPECT_EQ(data, 2 | c.axis) << "the birch type stays in bits 0-1";
        for (int8_t face = 0; face < 6; ++face) {
            const bool end = face == c.endFaces[0] || face == c.endFaces[1];
            EXPECT_EQ(log.getTexture(face, data), end ? log.endTextures[2] : log.sideTextures[2])
                << int(face);
        }
    }
    for (int8_t face = 0; face < 6; ++face) {
        EXPECT_EQ(log.getTexture(face, 12 | 1), log.sideTextures[1]) << "bark all round";
    }
    EXPECT_EQ(log.getSpawnResourcesAuxValue(8 | 2), 2);
}

TEST(LogTileTest, NamesAndTheNewLogsLists) {
    TileTestEnvironment::registerTiles();
    const ItemInstance birch(17, 1, 2);
    const ItemInstance marked(17, 1, 6);
    const ItemInstance darkOak(162, 1, 1);
    const ItemInstance beyond(162, 1, 3);
    EXPECT_EQ(Tile::log->getName(&birch), "log.birch.name");
    // Aux 6 is 4 | 2: the axis bit is not masked off, so the name falls back to the first type
    // instead of birch.
    EXPECT_EQ(Tile::log->getName(&marked), "log.oak.name");
    EXPECT_EQ(Tile::log2->getName(&darkOak), "log.big_oak.name");
    EXPECT_EQ(Tile::log2->getName(&beyond), "log.acacia.name");
    const auto& newLog = static_cast<const LogTile&>(*Tile::log2);
    EXPECT_EQ(newLog.getTexture(2, 3), newLog.sideTextures[0]) << "a type it lacks stays in the list";
    EXPECT_EQ(newLog.getTexture(0, 2), newLog.endTextures[2]);
}

TEST(LogTileTest, HayBaleEndsAndSides) {
    TileTestEnvironment::registerTiles();
    const auto& hay = static_cast<const HayBlockTile&>(*Tile::hayBlock);
    EXPECT_EQ(hay.getTexture(4, 4), hay.endTexture);
    EXPECT_EQ(hay.getTexture(1, 4), hay.sideTexture);
    EXPECT_EQ(hay.getTexture(1, 3), hay.endTexture) << "the type bits do not matter";
}
