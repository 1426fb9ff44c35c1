#include "world/level/tile/ChestTile.h"

#include "support/TestEntity.h"
#include "support/TileBehaviourWorld.h"

#include <gtest/gtest.h>

// The front faces the placer: the quarter nearest its yaw picks face 2, 5, 3
// or 4, joined to the item's value; a placer in a boat turns with it.
TEST(ChestTileTest, APlacedChestFacesItsPlacer) {
    TileBehaviourWorld world;
    const Tile& chest = *Tile::tiles[54];
    Player& placer = world.player;
    struct Case {
        float yaw;
        int itemData;
        int data;
    };
    const Case cases[] = {
        {0.0f, 0, 2},    {44.9f, 0, 2},  {45.1f, 0, 5},  {90.0f, 0, 5},  {180.0f, 0, 3},
        {270.0f, 0, 4},  {315.1f, 0, 2}, {360.0f, 0, 2}, {-90.0f, 0, 4}, {-180.0f, 0, 3},
        {-270.0f, 0, 5}, {90.0f, 8, 13}, {180.0f, 1, 3},
    };
    for (const Case& c : cases) {
        placer.yRot = c.yaw;
        EXPECT_EQ(chest.getPlacementDataValue(placer, 0, 64, 0, 1, 0.5f, 0.5f, 0.5f, c.itemData), c.data)
            << "yaw " << c.yaw << ", item value " << c.itemData;
    }

    TestEntity boat(world.region());
    boat.yRot = 60.0f;
    placer.yRot = 30.0f;
    placer.riding = &boat;
    EXPECT_EQ(chest.getPlacementDataValue(placer, 0, 64, 0, 1, 0.5f, 0.5f, 0.5f, 0), 2)
        << "a vehicle that does not turn its rider";
    boat.riderRotationRelative = true;
    EXPECT_EQ(chest.getPlacementDataValue(placer, 0, 64, 0, 1, 0.5f, 0.5f, 0.5f, 0), 5) << "30 + 60";
    placer.riding = nullptr;
}
