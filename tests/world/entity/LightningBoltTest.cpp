/*
 * Runs lightning bolts by hand over a stone floor and checks the fires they light and the entities
 * they hit. The bolts are never added to the level, so they advance only when a test calls tick.
 * The targets are added, because a bolt has to find them in the world. Struck counts its hits and
 * takes no damage or fire from them.
 */
#include "world/entity/LightningBolt.h"

#include "support/ChunkNeighborhood.h"
#include "support/TestEntity.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/Weather.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const FullTile kStone(1, 0);
const FullTile kWater(9, 0);

// Counts the strikes it takes.
class Struck : public TestEntity {
public:
    using TestEntity::TestEntity;
    void thunderHit(LightningBolt&) override { ++strikes; }
    int strikes = 0;
};

// A stone floor at y 63; the bolt's foot is (8, 64, 8).
class LightningTest : public ::testing::Test {
protected:
    LightningTest() {
        // The floor spans chunks -1 to 1 both ways. The heightmaps are rebuilt after the fill, so
        // that they match the new tiles.
        world.fill({-16, 0, -16}, {31, 63, 31}, kStone);
        world.recalcHeightmaps();
    }

    std::unique_ptr<LightningBolt> bolt() {
        auto made = std::make_unique<LightningBolt>(*world.region);
        made->moveTo(8.0f, 64.0f, 8.0f, 0.0f, 0.0f);
        return made;
    }
    Struck& standAt(const Vec3& feet) {
        auto made = std::make_unique<Struck>(*world.region, 0x10D);
        // The size is set before setPos, which builds the box from it.
        made->bbWidth = made->bbHeight = 0.5f;
        made->setPos(feet);
        Struck& entity = *made;
        EXPECT_TRUE(world.level.addEntity(std::move(made)));
        return entity;
    }
    // Counts fire in the 5 x 5 x 5 tiles centred on the bolt's foot.
    int fires() {
        int count = 0;
        for (int x = 6; x <= 10; ++x) {
            for (int y = 62; y <= 66; ++y) {
                for (int z = 6; z <= 10; ++z) {
                    count += world.region->getTile(x, y, z) == Tile::fire->id ? 1 : 0;
                }
            }
        }
        return count;
    }

    ChunkNeighborhood world;
};

TEST_F(LightningTest, LightsFiresOnlyOnNormalAndHard) {
    for (const int difficulty : {0, 1, 2, 3}) {
        // Clears the fires of the previous pass, which would otherwise be counted again.
        world.fill({6, 64, 6}, {10, 66, 10}, FullTile::AIR);
        world.level.difficulty = difficulty;
        auto strike = bolt();
        strike->tick();
        EXPECT_EQ(fires() > 0, difficulty > 1) << difficulty;
    }
    // Fire goes only into air: not into water at the foot.
    world.fill({6, 64, 6}, {10, 66, 10}, kWater);
    // On hard, fires would be lit in air, so the water is what prevents them here.
    world.level.difficulty = 3;
    auto wet = bolt();
    wet->tick();
    EXPECT_EQ(fires(), 0);
}

TEST_F(LightningTest, StrikesWhatStandsInItsReachOnEveryLitTick) {
    // Targets come in pairs on both sides of the reach: 8 and 10 above the foot, then 2.5 and 4 to
    // the side.
    Struck& above = standAt(Vec3(8.0f, 72.0f, 8.0f)); // 8 above the foot
    Struck& tooHigh = standAt(Vec3(8.0f, 74.0f, 8.0f));
    Struck& aside = standAt(Vec3(10.5f, 64.0f, 8.0f));
    Struck& tooFar = standAt(Vec3(12.0f, 64.0f, 8.0f));
    auto made = bolt();
    LightningBolt& strike = *made;
    // Read before the first tick, since the expected number of lit ticks follows from the starting
    // value.
    const int flashes = strike.flashes;
    Dimension& dimension = *world.region->dimension;
    int lit = 0;
    // The limit turns a bolt that never ends into a failed assertion and not an endless loop.
    for (int i = 0; i < 200 && !strike.removed; ++i) {
        // Reset before each tick, so that a 2 found afterwards was written by that tick.
        dimension.getWeather().flash = 0;
        strike.tick();
        if (strike.life >= 0) {
            ++lit;
            EXPECT_EQ(dimension.getWeather().flash, 2);
        }
    }
    ASSERT_TRUE(strike.removed);
    // Two lit ticks for the first flash and for each further one.
    EXPECT_EQ(lit, 2 * (flashes + 1));
    EXPECT_EQ(above.strikes, lit);
    EXPECT_EQ(aside.strikes, lit);
    EXPECT_EQ(tooHigh.strikes, 0);
    EXPECT_EQ(tooFar.strikes, 0);
}

} // namespace
