/*
 * Covers tiles whose special behaviour is small: unusual drops, spawner experience, targeting,
 * cobwebs, screens, dust and carpets. Apart from the spawner test, the tests call a tile's methods
 * on a TileBehaviourWorld and look at the return value, drops, listener or player. ScreenPlayer
 * takes the place of a normal player and turns screen requests into strings that can be compared.
 */
#include "support/TileBehaviourWorld.h"
#include "support/TileTestEnvironment.h"
#include "util/Random.h"
#include "world/level/ParticleType.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// A player that writes down the screens it is asked to open.
class ScreenPlayer : public TestPlayer {
public:
    using TestPlayer::TestPlayer;

    void openCrafting(int size) override { screens.push_back("crafting " + std::to_string(size)); }
    void openStonecutter(int x, int y, int z) override {
        screens.push_back("stonecutter " + std::to_string(x) + "," + std::to_string(y) + "," +
                          std::to_string(z));
    }

    // Requests are kept in call order, so comparing the list checks the order as well as the
    // arguments.
    std::vector<std::string> screens;
};

const TilePos kAt(0, 64, 0);

} // namespace

TEST(PlainTileTest, TilesThatDropSomethingElse) {
    struct Case {
        const Tile* tile;
        int data;
        std::vector<TileBehaviourWorld::Drop> drops;
    };
    // Registration has to come first, because the table copies the static tile pointers as it is
    // built.
    TileTestEnvironment::registerTiles();
    const Case cases[] = {
        {Tile::bookshelf, 0, {{340, 1, 0}, {340, 1, 0}, {340, 1, 0}}},
        {Tile::clay, 0, {{337, 1, 0}, {337, 1, 0}, {337, 1, 0}, {337, 1, 0}}},
        {Tile::glowingObsidian, 0, {{49, 1, 0}}},
        {Tile::obsidian, 0, {{49, 1, 0}}},
        {Tile::web, 0, {{287, 1, 0}}},
        {Tile::mobSpawner, 0, {}},
        {Tile::woolCarpet, 14, {{171, 1, 14}}},
        {Tile::cobbleWall, 1, {{139, 1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tile->id);
        // A new world for each case keeps the drops of one tile out of the next comparison.
        TileBehaviourWorld world;
        c.tile->spawnResources(world.region(), kAt.x, kAt.y, kAt.z, c.data, 1.0f, 0);
        EXPECT_EQ(world.drops(), c.drops);
    }
}

TEST(PlainTileTest, ASpawnerGivesFifteenToFortyTwoExperience) {
    TileTestEnvironment::registerTiles();
    Random random(2);
    std::set<int> experience;
    for (int i = 0; i < 2000; ++i) {
        experience.insert(Tile::mobSpawner->getExperienceDrop(random));
    }
    EXPECT_EQ(*experience.begin(), 15);
    EXPECT_EQ(*experience.rbegin(), 42);
    // 15 to 42 inclusive is 42 - 15 + 1 = 28 values, so a size of 28 shows that none is skipped.
    EXPECT_EQ(experience.size(), 28u);
}

TEST(PlainTileTest, TheInvisibleBedrockCannotBeTargeted) {
    TileBehaviourWorld world;
    world.put(kAt.above(), {95, 0});
    // The ray runs straight down the middle of the column and passes through the tile at y 65, so
    // a plain tile there must be hit.
    const Vec3 from(0.5f, 67.0f, 0.5f);
    const Vec3 to(0.5f, 64.5f, 0.5f);
    EXPECT_FALSE(Tile::invisible->clip(world.region(), 0, 65, 0, from, to, false, 0).isHit());
    world.put(kAt.above(), {1, 0});
    EXPECT_TRUE(Tile::stone->clip(world.region(), 0, 65, 0, from, to, false, 0).isHit())
        << "a plain tile is hit";
}

TEST(PlainTileTest, CobwebsSlowWhatIsInThemAndBlockNothing) {
    TileBehaviourWorld world;
    AABB buffer;
    EXPECT_TRUE(Tile::web->getAABB(world.region(), 0, 64, 0, buffer, 0, false, 0).empty);
    // The second-to-last argument switches from the collision box, which is empty, to the box used
    // for picking.
    EXPECT_FALSE(Tile::web->getAABB(world.region(), 0, 64, 0, buffer, 0, true, 0).empty)
        << "but can be picked";
    Tile::web->entityInside(world.region(), 0, 64, 0, world.player);
    EXPECT_TRUE(world.player.isStuckInWeb);
}

TEST(PlainTileTest, WorkbenchAndStonecutterOpenTheirScreens) {
    TileBehaviourWorld world;
    ScreenPlayer& player = world.addPlayer<ScreenPlayer>("crafter", 2, Vec3(2.5f, 64.0f, 2.5f));
    EXPECT_TRUE(Tile::workbench->use(player, 1, 64, 2));
    EXPECT_TRUE(Tile::stonecutter->use(player, 3, 64, 4));
    EXPECT_EQ(player.screens, (std::vector<std::string>{"crafting 1", "stonecutter 3,64,4"}));
    EXPECT_EQ(Tile::workbench->getTexture(0), Tile::planks->getTexture(0, 0));
    EXPECT_EQ(Tile::bookshelf->getTexture(1), Tile::planks->getTexture(0, 0));
    EXPECT_NE(Tile::bookshelf->getTexture(2), Tile::planks->getTexture(0, 0));
}

TEST(PlainTileTest, GlowingObsidianShedsDustAndPlainObsidianDoesNot) {
    TileBehaviourWorld world;
    Random random(4);
    Tile::obsidian->animateTick(world.region(), 0, 70, 0, random);
    EXPECT_EQ(world.listener.particles, 0);
    Tile::glowingObsidian->animateTick(world.region(), 0, 70, 0, random);
    // Nothing surrounds the position at y 70, so its six open faces give one particle each.
    EXPECT_EQ(world.listener.particles, 6);
    EXPECT_EQ(world.listener.lastParticle.type, ParticleType::RedDust);
}

TEST(WoolCarpetTileTest, ACarpetNeedsAnyTileBelowAndDropsItsColourWithout) {
    TileBehaviourWorld world;
    EXPECT_FALSE(Tile::woolCarpet->mayPlace(world.region(), 0, 70, 0)) << "over air";
    EXPECT_TRUE(world.drops().empty()) << "refused without side effects";
    EXPECT_EQ(world.at({0, 70, 0}), FullTile::AIR);
    world.put(kAt, {50, 5});
    EXPECT_TRUE(Tile::woolCarpet->mayPlace(world.region(), 0, 65, 0)) << "on a torch";

    // The carpet is placed while its support is still there; removing the torch is then the sole
    // trigger, so set has to pass the change on to the tile above.
    world.put({0, 65, 0}, {171, 14});
    world.set(kAt, FullTile::AIR);
    EXPECT_EQ(world.at({0, 65, 0}), FullTile::AIR);
    // Data 14 comes back as the aux value of the drop, which keeps the colour.
    EXPECT_EQ(world.drops(), (std::vector<TileBehaviourWorld::Drop>{{171, 1, 14}}));
}
