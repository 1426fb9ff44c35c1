/*
 * Breaks a monster egg in a small world to check what it releases, then compares its textures with
 * those of the tiles it copies. The first test reads the entity table of the dimension directly,
 * so a second spawned entity would fail it too.
 */
#include "world/level/tile/MonsterEggTile.h"

#include "support/PlantWorld.h"
#include "support/TileTestEnvironment.h"
#include "world/entity/monster/Silverfish.h"
#include "world/level/Spawner.h"
#include "world/level/dimension/Dimension.h"

#include <gtest/gtest.h>

TEST(MonsterEggTileTest, BreakingItReleasesOneSilverfishAndDropsNothing) {
    PlantWorld w;
    w.level.getSpawner().allowMonsters = true;
    Tile::monsterEgg->destroy(w.region, 3, 64, 5, 2, nullptr);
    ASSERT_EQ(w.world.dimension.entitiesById.size(), 1u);
    const Entity& silverfish = *w.world.dimension.entitiesById.begin()->second;
    EXPECT_EQ(silverfish.getEntityTypeId(), Silverfish::kType);
    EXPECT_EQ(silverfish.getPos().x, 3.5f);
    EXPECT_EQ(silverfish.getPos().z, 5.5f);
    // The entity's position lies heightOffset above its feet; taking that off gives the tile's own
    // y of 64.
    EXPECT_EQ(silverfish.getPos().y - silverfish.heightOffset, 64.0f);
    EXPECT_TRUE(w.drops().empty());
}

TEST(MonsterEggTileTest, LooksLikeTheStoneItImitates) {
    TileTestEnvironment::registerTiles();
    const Tile& egg = *Tile::monsterEgg;
    EXPECT_EQ(egg.getTexture(2, 0), Tile::stone->getTexture(2, 0));
    EXPECT_EQ(egg.getTexture(2, 1), Tile::cobblestone->getTexture(2, 0));
    // Data 4 maps to stone brick data 2, while 9 falls back to plain stone.
    EXPECT_EQ(egg.getTexture(2, 4), Tile::stoneBrick->getTexture(2, 2));
    EXPECT_EQ(egg.getTexture(2, 9), Tile::stone->getTexture(2, 0));
    EXPECT_EQ(egg.getName(nullptr), "monsterStoneEgg.name");
}
