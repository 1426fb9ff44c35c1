/*
 * Samples the drop counts and experience of ores over many draws and compares the sets seen with
 * exact expected sets, so a missing value fails as much as a stray one. The redstone tests then
 * follow one ore between tiles 73 and 74 through touch and tick, and count the dust it sheds
 * through the world's listener.
 */
#include "world/level/tile/OreTile.h"

#include "support/TileBehaviourWorld.h"
#include "support/TileTestEnvironment.h"
#include "util/Random.h"
#include "world/level/ParticleType.h"
#include "world/level/tile/RedStoneOreTile.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Every count and experience a tile gives over many draws.
struct Outcomes {
    std::set<int> counts;
    std::set<int> experience;
};

Outcomes outcomes(const Tile& tile, int bonus) {
    // The fixed seed makes each run draw the same values, so a set that is complete once stays
    // complete until the number or order of draws changes.
    Random random(11);
    Outcomes out;
    for (int i = 0; i < 400; ++i) {
        out.counts.insert(tile.getResourceCount(random, 0, bonus));
        out.experience.insert(tile.getExperienceDrop(random));
    }
    return out;
}

std::set<int> range(int from, int to) {
    std::set<int> out;
    for (int i = from; i <= to; ++i) {
        out.insert(i);
    }
    return out;
}

} // namespace

TEST(OreTileTest, OresDropTheirMineralsMultipliedByFortune) {
    // The table below copies the static tile pointers, so the tiles must be registered before it
    // is built.
    TileTestEnvironment::registerTiles();
    struct Case {
        const Tile* ore;
        int item;
        int aux;
        std::set<int> counts;
        std::set<int> fortuneCounts;
        std::set<int> experience;
    };
    // With bonus 3 a single drop is multiplied by 1 to 4. Redstone goes from 4 or 5 up to 8, which
    // is 5 + 3, where multiplying would reach 20. Gold and iron ore drop themselves and give no
    // experience.
    const Case cases[] = {
        {Tile::coalOre, 263, 0, {1}, range(1, 4), range(0, 1)},
        {Tile::diamondOre, 264, 0, {1}, range(1, 4), range(3, 6)},
        {Tile::emeraldOre, 388, 0, {1}, range(1, 4), range(3, 6)},
        {Tile::quartzOre, 406, 0, {1}, range(1, 4), range(2, 4)},
        {Tile::goldOre, 14, 0, {1}, range(1, 4), {0}},
        {Tile::ironOre, 15, 0, {1}, range(1, 4), {0}},
        {Tile::redstoneOre, 331, 0, range(4, 5), range(4, 8), range(1, 4)},
        {Tile::litRedstoneOre, 331, 0, range(4, 5), range(4, 8), range(1, 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ore->id);
        Random random(1);
        EXPECT_EQ(c.ore->getResource(random, 0, 0), c.item);
        EXPECT_EQ(c.ore->getSpawnResourcesAuxValue(0), c.aux);
        EXPECT_EQ(outcomes(*c.ore, 0).counts, c.counts);
        EXPECT_EQ(outcomes(*c.ore, 3).counts, c.fortuneCounts) << "bonus 3";
        EXPECT_EQ(outcomes(*c.ore, 0).experience, c.experience);
    }

    EXPECT_EQ(Tile::lapisOre->getSpawnResourcesAuxValue(0), 4) << "blue dye";
    const Outcomes lapis = outcomes(*Tile::lapisOre, 0);
    EXPECT_EQ(lapis.counts, range(4, 8));
    EXPECT_EQ(lapis.experience, range(2, 4));
    // (4 to 8) times (1 to 4): every product occurs, nothing else.
    std::set<int> products;
    // The products leave gaps, such as 9, 11 and 13, so a plain range could not express them.
    for (int count = 4; count <= 8; ++count) {
        for (int times = 1; times <= 4; ++times) {
            products.insert(count * times);
        }
    }
    Random random(5);
    std::set<int> fortune;
    for (int i = 0; i < 4000; ++i) {
        fortune.insert(Tile::lapisOre->getResourceCount(random, 0, 3));
    }
    EXPECT_EQ(fortune, products);
    EXPECT_EQ(Tile::redstoneOre->getResourceCount(random, 0, -2), 4) << "no division by zero";
}

TEST(RedStoneOreTileTest, TouchingTheOreLightsItAndARandomTickDarkensIt) {
    TileBehaviourWorld world;
    const TilePos ore(0, 64, 0);
    world.put(ore, {73, 0});
    // The touch changes the tile to 74 although use returns false.
    EXPECT_FALSE(Tile::redstoneOre->use(world.player, ore.x, ore.y, ore.z)) << "not a handled use";
    EXPECT_EQ(world.at(ore), FullTile(74, 0));
    EXPECT_GT(world.listener.particles, 0);
    EXPECT_EQ(world.listener.lastParticle.type, ParticleType::RedDust);
    Tile::litRedstoneOre->attack(world.player, ore.x, ore.y, ore.z);
    EXPECT_EQ(world.at(ore), FullTile(74, 0)) << "lit already";

    Random random(3);
    Tile::litRedstoneOre->tick(world.region(), ore.x, ore.y, ore.z, random);
    EXPECT_EQ(world.at(ore), FullTile(73, 0));
    Tile::redstoneOre->stepOn(world.player, ore.x, ore.y, ore.z);
    EXPECT_EQ(world.at(ore), FullTile(74, 0));
    EXPECT_TRUE(world.drops().empty()) << "nothing breaks";
}

TEST(RedStoneOreTileTest, DustShowsOnlyOnOpenFacesOutsideTheTile) {
    TileBehaviourWorld world;
    const TilePos ore(0, 70, 0);
    world.put(ore, {74, 0});
    Random random(9);
    Tile::redstoneOre->animateTick(world.region(), ore.x, ore.y, ore.z, random);
    EXPECT_EQ(world.listener.particles, 0) << "the dark ore shows none";
    Tile::litRedstoneOre->animateTick(world.region(), ore.x, ore.y, ore.z, random);
    EXPECT_EQ(world.listener.particles, 6) << "one per open face";
    const Vec3 last = world.listener.lastParticle.position;
    // The dust sits 1/16 outside the tile, at 0 - 0.0625 on the x axis.
    EXPECT_FLOAT_EQ(last.x, -0.0625f) << "the -x face comes last";

    // The fill also overwrites the ore, which is why it is put back before the next animateTick.
    world.world.fill({-1, 69, -1}, {1, 71, 1}, {1, 0});
    world.put(ore, {74, 0});
    Tile::litRedstoneOre->animateTick(world.region(), ore.x, ore.y, ore.z, random);
    // The listener's count carries on from the first shower, so staying at 6 means no new dust.
    EXPECT_EQ(world.listener.particles, 6) << "enclosed: none";
}
