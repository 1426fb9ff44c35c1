/*
 * Checks how grass and foliage get their colours, from the climate to the tint kept in a column.
 * GrassColor and FoliageColor blend a colour from temperature and downfall, a biome asks them with
 * its own climate, and a region blends the biomes around a place. BiomeColors then shifts that
 * blend by noise and a random draw and stores it. Expected values are worked out by hand or by
 * replaying the same seed.
 */
#include "world/level/GrassColor.h"

#include "support/ChunkNeighborhood.h"
#include "util/Random.h"
#include "world/level/BiomeColors.h"
#include "world/level/FoliageColor.h"
#include "world/level/TileSource.h"
#include "world/level/biome/Biome.h"
#include "world/level/levelgen/synth/OctaveSimplexNoise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(GrassColorTest, TheMapsBlendTheirCornersByClimate) {
    struct Case {
        float temperature;
        float downfall;
        int32_t grass;
        int32_t foliage;
    };
    // A downfall of 0.5 alone would lie midway. That it ends at a limit in both its rows shows
    // that its weight depends on the temperature too.
    const Case cases[] = {
        {1.0f, 1.0f, 0x47D033, 0x1ABF00},  // the first corner exactly
        {2.0f, 0.5f, 0x47D033, 0x1ABF00},  // both weights clamped to 0
        {0.0f, 0.0f, 0x80B496, 0x60A17A},  // 255/256 of the way to the last corner
        {-3.0f, 0.5f, 0x80B496, 0x60A17A}, // clamped to 255
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.temperature);
        EXPECT_EQ(GrassColor::get(c.temperature, c.downfall), c.grass);
        EXPECT_EQ(FoliageColor::get(c.temperature, c.downfall), c.foliage);
    }
    // A biome asks with its climate clamped to 0..1.
    Biome::initBiomes();
    Biome hot(200, Biome::kKindPlains);
    hot.temperature = 2.0f;
    hot.downfall = 1.0f;
    EXPECT_EQ(hot.getGrassColor({}), 0x47D033);
    EXPECT_EQ(hot.getFoliageColor({}), 0x1ABF00);
    // hot is a local, so the table must not keep a pointer to it once the test ends.
    Biome::biomes[200] = nullptr;
}

TEST(GrassColorTest, ShiftsWrapEachChannel) {
    struct Shift {
        float noise;
        uint32_t random;
        int32_t shift;
    };
    // The rows fit floor(noise) halved towards zero, plus the low three bits of the random, less
    // 19: 31.9 with 5 gives 15 + 5 - 19 = 1, and -1.5 with 15 gives -1 + 7 - 19 = -13.
    const Shift shifts[] = {
        {30.5f, 0, -4}, {30.5f, 15, 3}, {31.9f, 5, 1}, {28.0f, 0, -5}, {-1.5f, 15, -13}, {-0.25f, 0, -19},
    };
    for (const Shift& s : shifts) {
        EXPECT_EQ(BiomeColors::tintShift(s.noise, s.random), s.shift) << s.noise << " " << s.random;
    }
    EXPECT_EQ(BiomeColors::shiftChannels(0x000000, -1), 0xFFFFFF);
    // No carry passes between channels: FF + 2 wraps to 01, 01 becomes 03 and 80 becomes 82.
    EXPECT_EQ(BiomeColors::shiftChannels(0xFF0180, 2), 0x010382);
    EXPECT_EQ(BiomeColors::shiftChannels(0x102030, 0), 0x102030);
}

TEST(GrassColorTest, TheBlendSamplesTheBiomesAroundAndTheDefaultWhereNoChunkIs) {
    ChunkNeighborhood world({.radius = 0});
    LevelChunk& chunk = world.chunk(0, 0);
    for (ChunkColumn& column : chunk.columns) {
        column.biome = static_cast<uint8_t>(Biome::ocean->id);
    }
    // Samples at x and z 0, 4 ... 16: those at 16 lie in chunks that are not
    // there, 9 of the 25.
    const int32_t ocean = Biome::ocean->getGrassColor({});
    const int32_t plains = Biome::defaultBiome->getGrassColor({});
    const auto channel = [&](int bits) {
        // Not a plain average: 25 samples times 4 / 96 come out a little above 1, so a channel of
        // 96 everywhere gives 100. The mask keeps a sum past 255 inside its channel.
        return ((16 * (ocean >> bits & 0xFF) + 9 * (plains >> bits & 0xFF)) * 4 / 96 & 0xFF) << bits;
    };
    EXPECT_EQ(world.region->getGrassColor({8, 64, 8}), channel(16) | channel(8) | channel(0));
}

TEST(GrassColorTest, UpdateTintsTheColumnsOfTheBoxOnly) {
    ChunkNeighborhood world({.radius = 0});
    LevelChunk& chunk = world.chunk(0, 0);
    for (ChunkColumn& column : chunk.columns) {
        // The last three values are the stored colour, 0x010203, which marks a column the update
        // left alone.
        column = {1, 1, 2, 3};
    }
    TileSource& region = *world.region;
    Random random(42);
    BiomeColors::updateGrassColors({2, 64, 5}, {4, 64, 6}, region, random);

    // The same seed gives the same draws as long as the update draws once per column, x 2 before x
    // 3.
    Random replay(42);
    for (const int x : {2, 3}) {
        const TilePos p(x, 64, 5);
        const float n = BiomeColors::grassNoise().getValue(static_cast<float>(x), 64.0f, 5.0f);
        const int32_t expected = BiomeColors::shiftChannels(
            region.getGrassColor(p), BiomeColors::tintShift(n, replay._genRandInt32()));
        EXPECT_EQ(region.getStoredGrassColor(p), expected) << x;
    }
    // The box leaves out its upper corner: x 4 and z 6 are its ends, and x 1 lies just before its
    // start.
    for (const TilePos p : {TilePos(4, 64, 5), TilePos(2, 64, 6), TilePos(1, 64, 5)}) {
        EXPECT_EQ(region.getStoredGrassColor(p), 0x010203) << p.x << " " << p.z;
    }
}
