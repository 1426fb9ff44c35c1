/*
 * Checks how a dimension derives its sky from the level's time and the weather: darkness,
 * brightness, stars, sunrise, sun glare and colours. A day has 19200 ticks with noon at 4800 and
 * midnight at 14400, and the tests set the time and weather fields directly before asking for
 * values. The nether serves as the contrast, with a fixed time of day, a raised light ramp and
 * constant fog.
 */
#include "world/level/dimension/Dimension.h"

#include "support/HostLevelTest.h"
#include "support/TestEntity.h"
#include "world/level/Weather.h"
#include "world/level/biome/Biome.h"

#include <gtest/gtest.h>

class DimensionSkyTest : public HostLevelTest {
protected:
    // The base set-up comes first, since open() builds the level from the fixture's state.
    void SetUp() override {
        HostLevelTest::SetUp();
        Level& host = open();
        overworld = host.createDimension(0);
        nether = host.createDimension(1);
    }
    void at(int32_t time) { level->getLevelData().time = time; }
    Weather& weather() { return overworld->getWeather(); }

    Dimension* overworld = nullptr;
    Dimension* nether = nullptr;
};

TEST_F(DimensionSkyTest, TimeOfDay) {
    EXPECT_EQ(overworld->getTimeOfDay(4800, 0.0f), 0.0f) << "noon";
    EXPECT_EQ(overworld->getTimeOfDay(14400, 0.0f), 0.5f) << "midnight";
    // Tick 0 is a quarter of a day before noon, which would be 0.75 if time ran evenly; the curve
    // is eased, so it gives 0.785.
    EXPECT_NEAR(overworld->getTimeOfDay(0, 0.0f), 0.785f, 0.001f);
    EXPECT_NEAR(overworld->getTimeOfDay(4800 + 19200 * 3, 0.0f), 0.0f, 1e-6f) << "every day alike";
    // -1 keeps its sign through the modulo and wraps from -0.25005.
    EXPECT_NEAR(overworld->getTimeOfDay(-1, 0.0f), overworld->getTimeOfDay(19199, 0.0f), 1e-6f);
    // The second argument is the part of a tick passed since the given time, so half a tick after
    // noon is already above 0.
    EXPECT_GT(overworld->getTimeOfDay(4800, 0.5f), 0.0f);
    EXPECT_EQ(nether->getTimeOfDay(4800, 0.0f), 0.5f);
    EXPECT_EQ(nether->getTimeOfDay(-123, 0.7f), 0.5f);
}

TEST_F(DimensionSkyTest, TheLightRampIsConvex) {
    // Evenly spaced steps would give 8 / 15 = 0.53 here; the curve keeps middle light levels much
    // darker.
    EXPECT_NEAR(overworld->brightnessRamp[8], 0.2222f, 1e-4f);
    EXPECT_EQ(nether->brightnessRamp[0], 0.1f);
    // The nether squeezes the same curve into 0.1 to 1, which makes this level about 0.3.
    EXPECT_NEAR(nether->brightnessRamp[8], 0.2222f * 0.9f + 0.1f, 1e-4f);
}

TEST_F(DimensionSkyTest, DarknessAndBrightnessFollowTheSunAndTheWeather) {
    at(4800);
    EXPECT_EQ(overworld->getSkyDarken(), 0);
    EXPECT_EQ(overworld->getSkyBrightness(), 1.0f);
    at(14400);
    EXPECT_EQ(overworld->getSkyDarken(), 11);
    EXPECT_FLOAT_EQ(overworld->getSkyBrightness(), 0.2f);

    // The dimension's tick stores the darkness.
    level->getLevelData().rainTime = 100000;
    // Long timers keep the weather from changing during the tick below, so the stored value
    // depends on the time alone.
    level->getLevelData().lightningTime = 100000;
    overworld->tick();
    EXPECT_EQ(overworld->skyDarken, 11);

    // A storm at noon: 1 - 5/16 of the light is left.
    at(4800);
    // The current and the previous value are set together, so interpolating between ticks gives
    // the same strength at whatever fraction.
    weather().lightning = weather().oLightning = 1.0f;
    // Darkness is the lost light times 11, cut to a whole number: 5/16 * 11 = 3.44 gives 3.
    EXPECT_EQ(overworld->getSkyDarken(), 3);
    EXPECT_FLOAT_EQ(overworld->getSkyBrightness(), 0.6875f * 0.8f + 0.2f);
    weather().viewerPrecipitation = 1.0f;
    // Precipitation takes another 5/16 of what is left: 1 - 0.6875 * 0.6875 = 0.527, times 11 is
    // 5.8, cut to 5.
    EXPECT_EQ(overworld->getSkyDarken(), 5);
}

TEST_F(DimensionSkyTest, AStopTimeHoldsTheSky) {
    at(9000);
    const uint8_t morning = overworld->getSkyDarken();
    // If the morning were as dark as midnight, the comparison at the end could not tell a held sky
    // from a moving one.
    ASSERT_NE(morning, 11);
    level->getLevelData().dayCycleStopTime = 14400;
    for (int32_t time : {0, 4800, 9000}) {
        at(time);
        EXPECT_EQ(overworld->getSkyDarken(), 11);
        EXPECT_EQ(overworld->getStarBrightness(0.0f), 0.5f);
    }
    // -1 lets the sky follow the time again. The loop ended at 9000, so the morning's darkness has
    // to come back.
    level->getLevelData().dayCycleStopTime = -1;
    EXPECT_EQ(overworld->getSkyDarken(), morning);
}

TEST_F(DimensionSkyTest, SunriseStarsAndSunGlare) {
    for (int32_t time : {4800, 14400}) {
        at(time);
        EXPECT_EQ(overworld->getSunriseColor(0.0f), Color::TRANSPARENT);
    }
    // A quarter of a day after noon, when the sun is near the horizon.
    at(9600);
    const Color dusk = overworld->getSunriseColor(0.0f);
    EXPECT_GT(dusk.a, 0.0f);
    EXPECT_EQ(dusk.b, 0.2f);
    EXPECT_GE(dusk.r, 0.7f);

    at(4800);
    EXPECT_EQ(overworld->getStarBrightness(0.0f), 0.0f);
    at(14400);
    EXPECT_EQ(overworld->getStarBrightness(0.0f), 0.5f);
    weather().rain = weather().oRain = 0.5f;
    EXPECT_EQ(overworld->getStarBrightness(0.0f), 0.0f) << "rain hides the stars";

    TestEntity viewer(*level);
    // Both the current and the previous pitch are set, so the interpolated view direction is
    // exactly upwards.
    viewer.xRot = viewer.xRotO = -90.0f; // straight up
    at(4800);
    // Rain is still 0.5 from above, yet the glare is full: it is the viewer's precipitation that
    // dims it, as the 0.75 below shows.
    EXPECT_NEAR(overworld->getSunIntensity(0.0f, viewer, 0.0f), 1.0f, 1e-4f);
    weather().viewerPrecipitation = 0.25f;
    EXPECT_NEAR(overworld->getSunIntensity(0.0f, viewer, 0.0f), 0.75f, 1e-4f);
    at(14400);
    EXPECT_EQ(overworld->getSunIntensity(0.0f, viewer, 0.1f), 0.0f) << "no sun at night";
}

TEST_F(DimensionSkyTest, SkyCloudAndFogColours) {
    TileSource& source = overworld->getTileSource();
    const Biome& biome = source.getBiome({0, 64, 0});
    const Color clear = biome.getSkyColor(biome.getTemperature());
    at(4800);
    EXPECT_EQ(overworld->getSkyColor(source, {0, 64, 0}, 0.0f), clear);
    EXPECT_EQ(overworld->getCloudColor(0.0f), Color::WHITE);

    at(14400);
    // Night takes the colour down to black but leaves the alpha of the biome's colour.
    EXPECT_EQ(overworld->getSkyColor(source, {0, 64, 0}, 0.0f), Color(0.0f, 0.0f, 0.0f, clear.a));
    // A lightning flash lights the night sky.
    weather().flash = 2;
    const Color flashed = overworld->getSkyColor(source, {0, 64, 0}, 0.0f);
    EXPECT_FLOAT_EQ(flashed.r, 0.36f);
    EXPECT_FLOAT_EQ(flashed.g, 0.36f);
    EXPECT_FLOAT_EQ(flashed.b, 0.45f);
    TestEntity viewer(*level);
    // The overload for a viewer looks up the sky at the entity's position and has to agree with
    // the one for a tile position.
    EXPECT_EQ(overworld->getSkyColor(viewer, 0.0f), flashed);

    // Rain greys the clouds.
    at(4800);
    weather().rain = weather().oRain = 1.0f;
    const Color rainy = overworld->getCloudColor(0.0f);
    EXPECT_LT(rainy.r, 1.0f);
    EXPECT_FLOAT_EQ(rainy.r, rainy.b);
    EXPECT_EQ(rainy.a, 1.0f);

    const Color fog = overworld->getFogColor(1.0f);
    EXPECT_FLOAT_EQ(fog.r, 0.67058825f);
    EXPECT_FLOAT_EQ(fog.g, 0.8235294f);
    EXPECT_FLOAT_EQ(fog.b, 1.0f);
    // The nether's fog ignores the brightness passed in.
    for (float brightness : {0.0f, 0.5f, 1.0f}) {
        EXPECT_EQ(nether->getFogColor(brightness), Color(0.2f, 0.03f, 0.03f, 1.0f));
    }
}
