/*
 * Advances the snow levels of test biomes tick by tick, dry and in rain, and then has a chunk
 * covered to match. tick moves two values per biome, the ground snow between the biome's limits
 * and the foliage snow between 0 and 1. coverChunk turns the ground level into layers of snow
 * tiles, at an eighth per layer. The scoped biomes are built from an id, a temperature and the
 * lower and upper limit.
 */
#include "world/level/SnowAccumulation.h"

#include "support/ChunkNeighborhood.h"
#include "support/ScopedBiome.h"
#include "world/level/Weather.h"
#include "world/level/biome/Biome.h"
#include "world/level/tile/TopSnowTile.h"

#include <gtest/gtest.h>

TEST(SnowAccumulationTest, DryWeatherShrinksSnowToTheLowerLimit) {
    ChunkNeighborhood world;
    ScopedBiome cold(210, 0.0f, 0.125f, 0.25f);
    cold->snowAccumulation = 0.25f;
    cold->foliageSnow = 1.0f;
    SnowAccumulation& snow = *world.dimension.snowAccumulation;

    // 400 * 0.002 = 0.8, which takes the foliage from 1.0 to 0.2.
    for (int i = 0; i < 400; ++i) {
        snow.tick();
    }
    EXPECT_NEAR(cold->foliageSnow, 0.2f, 1e-4f) << "0.002 a tick";
    // After 2400 ticks the ground has lost 0.12 and stands near 0.13, still above the limit; the
    // foliage ran out at about tick 500.
    for (int i = 0; i < 2000; ++i) {
        snow.tick();
    }
    EXPECT_GT(cold->snowAccumulation, 0.129f) << "0.00005 a tick";
    EXPECT_EQ(cold->foliageSnow, 0.0f);
    for (int i = 0; i < 200; ++i) {
        snow.tick();
    }
    EXPECT_EQ(cold->snowAccumulation, 0.125f) << "about 2500 ticks down to the lower limit";
}

TEST(SnowAccumulationTest, RainBuildsSnowWhereItIsColdAndMeltsItWhereItIsWarm) {
    ChunkNeighborhood world;
    ScopedBiome cold(210, 0.0f, 0.0f, 0.5f);
    ScopedBiome warm(211, 0.8f, 0.0f, 0.5f);
    cold->snowAccumulation = warm->snowAccumulation = 0.25f;
    cold->foliageSnow = warm->foliageSnow = 0.5f;
    Weather& weather = world.dimension.getWeather();
    SnowAccumulation& snow = *world.dimension.snowAccumulation;

    // The first tick of rain moves by the rain of the tick before: nothing.
    weather.oRain = 0.0f;
    weather.rain = 0.01f;
    snow.tick();
    EXPECT_EQ(cold->snowAccumulation, 0.25f);
    EXPECT_EQ(warm->snowAccumulation, 0.25f);

    weather.oRain = weather.rain = 1.0f;
    snow.tick();
    EXPECT_GT(cold->snowAccumulation, 0.25f);
    EXPECT_GT(cold->foliageSnow, 0.5f);
    EXPECT_LT(warm->snowAccumulation, 0.25f);
    EXPECT_LT(warm->foliageSnow, 0.5f);

    for (int i = 0; i < 20000; ++i) {
        snow.tick();
    }
    EXPECT_EQ(cold->snowAccumulation, 0.5f) << "held at the upper limit";
    EXPECT_EQ(cold->foliageSnow, 1.0f);
    EXPECT_EQ(warm->snowAccumulation, 0.0f);
    EXPECT_EQ(warm->foliageSnow, 0.0f);
}

TEST(SnowAccumulationTest, CoverChunkLaysTheDueLayersAndLeavesTheTerrainClean) {
    ChunkNeighborhood world;
    // For this test the dimension and the neighbourhood hold the same region. The release at the
    // end lets go of it without deleting; otherwise both owners would delete it.
    world.dimension.tileSource.reset(world.region.get());
    ScopedBiome cold(210, 0.0f, 0.0f, 0.5f);
    ScopedBiome bare(212, 0.0f, 0.0f, 0.0f);
    cold->snowAccumulation = 0.25f; // two layers, one time in ten three
    bare->snowAccumulation = 0.25f;
    world.fill({0, 0, 0}, {15, 10, 15}, FullTile(1, 0));
    LevelChunk& chunk = world.chunk(0, 0);
    for (int x = 0; x < 16; ++x) {
        for (int z = 0; z < 16; ++z) {
            // The row at z = 15 gets the biome whose upper limit is 0, to show that its own snow
            // level doesn't matter.
            chunk.setBiome(z == 15 ? *bare : *cold, x, z);
        }
    }
    world.recalcHeightmaps();
    chunk.terrainAge = LevelChunk::kAgeClean;

    world.dimension.snowAccumulation->coverChunk(chunk, *world.region, chunk.position);
    int deeper = 0;
    for (int x = 0; x < 16; ++x) {
        for (int z = 0; z < 15; ++z) {
            const FullTile top = world.region->getTileAndData({x, 11, z});
            ASSERT_EQ(top.id, TopSnowTile::kId);
            // Tile data is the layer count minus one, so two layers are 1 and three are 2.
            ASSERT_TRUE(top.data == 1 || top.data == 2) << int{top.data};
            deeper += top.data == 2 ? 1 : 0;
        }
        EXPECT_EQ(world.region->getTile({x, 11, 15}), 0) << "a biome without an upper limit is never touched";
    }
    // 16 * 15 = 240 columns at one in ten give about 24 deeper ones; the bounds leave wide room
    // for chance.
    EXPECT_GT(deeper, 5);
    EXPECT_LT(deeper, 60);
    EXPECT_EQ(chunk.terrainAge, LevelChunk::kAgeClean);

    // The snow melts back to the biome's level when covered again.
    cold->snowAccumulation = 0.125f;
    cold->upperSnowLimit = 0.125f;
    world.dimension.snowAccumulation->coverChunk(chunk, *world.region, chunk.position);
    EXPECT_EQ(world.region->getTileAndData({3, 11, 3}), FullTile(TopSnowTile::kId, 0));
    (void)world.dimension.tileSource.release();
}
