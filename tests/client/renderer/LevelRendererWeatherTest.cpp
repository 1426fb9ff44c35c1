/*
 * Checks rain and snow: how much falls around the viewer, and how that turns into particles,
 * splashes, sounds and drawn boxes. The fixture lays flat stone and gives each column one of two
 * test biomes, whose temperature decides between rain and snow. Some tests tick a weather renderer
 * with tick numbers of their own choice and read its amounts or its occlusion texture. Others call
 * tickRainSounds and read the particle requests and sounds that were recorded. Each tick of the
 * weather renderer also writes the viewer's precipitation into the dimension's weather.
 */
#include "client/renderer/LevelRenderer.h"

#include "client/renderer/Tessellator.h"
#include "client/renderer/WeatherRenderer.h"
#include "client/renderer/renderer/RenderMaterialGroup.h"
#include "support/ScopedBiome.h"
#include "support/SkyRenderWorld.h"
#include "world/level/Weather.h"
#include "world/level/chunk/LevelChunk.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

constexpr int32_t kWarmBiome = 210;
constexpr int32_t kColdBiome = 211;

// Stone up to y 63 under the player at y 64, in the middle of 5 x 5 chunks.
class LevelRendererWeatherTest : public SkyRenderTest {
protected:
    void SetUp() override {
        SkyRenderTest::SetUp();
        RenderMaterialGroup::common.loadList("materials/common.json");
        world->fill(TilePos(-32, 0, -32), TilePos(47, 63, 47), Tile::stone);
        world->placePlayer(Vec3(8.5f, 64.0f, 8.5f));
        // The biomes are members, so they exist before SetUp runs. An equal downfall leaves the
        // temperature as the only difference between the two.
        warm->downfall = 0.5f;
        cold->downfall = 0.5f;
        setBiomes([](int, int) { return true; });
    }

    // The biome of every column: warm where `isWarm` (x, z) holds.
    template <typename F>
    void setBiomes(F&& isWarm) {
        for (int x = -32; x < 48; ++x) {
            for (int z = -32; z < 48; ++z) {
                // The shift rounds down and the mask gives the place within the chunk, also for
                // negative columns: x -1 is column 15 of chunk -1.
                world->world.chunk(x >> 4, z >> 4)
                    .setBiome(isWarm(x, z) ? *warm.biome : *cold.biome, x & 15, z & 15);
            }
        }
    }

    Weather& weather() { return world->world.dimension.getWeather(); }
    void setRain(float level) {
        // The current and the previous level are set alike, so interpolating between them gives
        // this level at any point of a tick.
        weather().rain = level;
        weather().oRain = level;
    }

    size_t countParticles(ParticleType type) const {
        size_t n = 0;
        for (const auto& request : renderer->particles.requests) {
            n += request.type == type ? 1 : 0;
        }
        return n;
    }

    // Ticks until the rain sound played, at most `limit` ticks.
    const RecordingSoundPlayer::Sound* tickUntilSound(int limit = 40) {
        for (int i = 0; i < limit; ++i) {
            // The renderer's own tick is not run here, so the counter is advanced by hand.
            ++renderer->tickCount;
            renderer->tickRainSounds();
            // A sound left from before would end the loop after one tick, so the list is cleared
            // before a second search. The result points into that list and must not be used after
            // it is cleared or grows.
            if (!renderer->sounds.sounds.empty()) {
                return &renderer->sounds.sounds.back();
            }
        }
        return nullptr;
    }

    ScopedBiome warm{kWarmBiome, 0.8f};
    ScopedBiome cold{kColdBiome, 0.1f};
};

TEST_F(LevelRendererWeatherTest, RainOrSnowByTheTemperatureOfTheSampledColumns) {
    enter();
    setRain(1.0f);
    struct Case {
        const char* name;
        bool (*isWarm)(int, int);
        float rain;
        float snow;
    };
    // Nine columns at 0.5 downfall; the border at x 0 leaves the three
    // columns west of the camera cold.
    for (const Case& c : {Case{"warm", [](int, int) { return true; }, 4.5f, 0.0f},
                          Case{"cold", [](int, int) { return false; }, 0.0f, 4.5f},
                          Case{"border", [](int x, int) { return x >= 0; }, 3.0f, 1.5f}}) {
        setBiomes(c.isWarm);
        // A new one for each case, since the intensities and the smoothed amount carry over from
        // tick to tick.
        WeatherRenderer weatherRenderer(nullptr, 1);
        weatherRenderer.tick(*world->region, TilePos(8, 64, 8), 1);
        // Nine columns at 0.5 add up to 4.5. In the border case six warm columns give 3.0 of rain
        // and three cold ones 1.5 of snow.
        EXPECT_FLOAT_EQ(weatherRenderer.rainAmount, c.rain) << c.name;
        EXPECT_FLOAT_EQ(weatherRenderer.snowAmount, c.snow) << c.name;
        // The first tick covers half the way from 0 to the amount: 4.5 gives 2.25.
        EXPECT_FLOAT_EQ(weatherRenderer.rainIntensity, c.rain / 2) << c.name;
        // 0.01 of the clamped fifth of the sum.
        EXPECT_FLOAT_EQ(weatherRenderer.smoothedAmount, 0.009f) << c.name;
        // Rain and snow count together: 4.5 / 5 = 0.9, and 0.01 of that is 0.009, the same in all
        // three cases.
        EXPECT_FLOAT_EQ(weather().viewerPrecipitation, 0.009f) << c.name;
    }

    // The intensities halve each dry tick.
    setBiomes([](int, int) { return true; });
    WeatherRenderer weatherRenderer(nullptr, 1);
    weatherRenderer.tick(*world->region, TilePos(8, 64, 8), 1);
    setRain(0.0f);
    weatherRenderer.tick(*world->region, TilePos(8, 64, 8), 2);
    // Half of the 2.25 that the wet tick left.
    EXPECT_FLOAT_EQ(weatherRenderer.rainIntensity, 1.125f);
}

TEST_F(LevelRendererWeatherTest, ParticleCountsFollowIntensityAndGraphicsMode) {
    struct Case {
        float intensity;
        bool fancy;
        int32_t count;
    };
    for (const Case& c : {Case{1.0f, true, 250}, Case{1.0f, false, 125}, Case{0.003f, true, 0},
                          Case{4.5f, true, 1125}, Case{20.0f, true, WeatherRenderer::kParticleCount}}) {
        // The count is 250 times the intensity, halved without fancy graphics and cut to a whole
        // number: 0.003 gives 0.75 and so 0. An intensity of 20 would give 5000 and is held at
        // kParticleCount.
        EXPECT_EQ(WeatherRenderer::particleCount(c.intensity, c.fancy), c.count) << c.intensity << c.fancy;
    }
    WeatherRenderer weatherRenderer(nullptr, 1);
    // The mesh has room for exactly kParticleCount quads, which is why the count above must not go
    // beyond it.
    EXPECT_EQ(weatherRenderer.getMesh().getVertexCount(), 4u * WeatherRenderer::kParticleCount);
}

TEST_F(LevelRendererWeatherTest, TheOcclusionTextureHoldsRainHeightAndLight) {
    enter();
    // A roof over x 8..11 at y 80.
    world->fill(TilePos(8, 80, -32), TilePos(11, 80, 47), Tile::stone);
    world->lit();
    setRain(1.0f);
    WeatherRenderer& weatherRenderer = renderer->getWeatherRenderer();
    weatherRenderer.tick(*world->region, TilePos(8, 64, 8), 20);
    const std::vector<uint32_t>& texels = weatherRenderer.getOcclusion();
    // Column (x, z) sits at row z - 8 + 32, column x - 8 + 32.
    const auto at = [&](int x, int z) {
        // The texture covers 64 by 64 columns around the centre, so x and z may run from -24 to
        // 39. Column (7, 8) is at row 32, column 31, index 32 * 64 + 31 = 2079.
        return texels[static_cast<size_t>((z - 8 + 32) * 64 + (x - 8 + 32))];
    };
    // The top byte holds the height just above the highest block: 64 over the stone at y 63, and
    // 81 under the roof at y 80. The lower three bytes hold the light, full here.
    EXPECT_EQ(at(7, 8) >> 24, 64u);
    EXPECT_EQ(at(7, 8) & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_EQ(at(8, 8) >> 24, 81u);
    EXPECT_EQ(weatherRenderer.occlusionCenter, TilePos(8, 64, 8));
    // Not again within half a second, nor for the same block.
    weatherRenderer.tick(*world->region, TilePos(9, 64, 8), 25);
    EXPECT_EQ(weatherRenderer.occlusionCenter, TilePos(8, 64, 8));
    weatherRenderer.tick(*world->region, TilePos(8, 64, 8), 40);
    EXPECT_EQ(weatherRenderer.occlusionCenter, TilePos(8, 64, 8));
    weatherRenderer.tick(*world->region, TilePos(9, 64, 8), 41);
    EXPECT_EQ(weatherRenderer.occlusionCenter, TilePos(9, 64, 8));
}

TEST_F(LevelRendererWeatherTest, SplashesAndTheRainSoundOutsideAndUnderARoof) {
    enter();
    // No frame runs in this test, so the camera is put at the player by hand.
    renderer->cameraPosition = world->player->pos;
    setRain(1.0f);
    const RecordingSoundPlayer::Sound* outside = tickUntilSound();
    ASSERT_NE(outside, nullptr);
    EXPECT_EQ(outside->name, "ambient.weather.rain");
    EXPECT_FLOAT_EQ(outside->pitch, 1.0f);
    EXPECT_GT(outside->volume, 0.0f);
    EXPECT_LE(outside->volume, 0.2f);
    EXPECT_GT(countParticles(ParticleType::RainSplash), 0u);
    EXPECT_EQ(countParticles(ParticleType::Smoke), 0u);

    // A roof 8 above the camera: the splashes land on it and the sound is
    // muffled.
    world->fill(TilePos(-4, 72, -4), TilePos(21, 72, 21), Tile::stone);
    world->lit();
    renderer->sounds.sounds.clear();
    const RecordingSoundPlayer::Sound* roofed = tickUntilSound();
    ASSERT_NE(roofed, nullptr);
    EXPECT_FLOAT_EQ(roofed->pitch, 0.5f);
    EXPECT_LE(roofed->volume, 0.1f);
    // The sound comes from above the roof, where the splashes land, and not from the ground at y
    // 64.
    EXPECT_GT(roofed->y, 72.0f);
}

TEST_F(LevelRendererWeatherTest, DropsFollowTheRainLevelAndLavaSmokesWithoutSplashing) {
    enter();
    renderer->cameraPosition = world->player->pos;
    struct Case {
        float rain;
        bool fancy;
        size_t splashes;
    };
    // trunc(100 r^2) drops a tick, r halved without fancy graphics.
    for (const Case& c :
         {Case{0.2f, true, 4}, Case{0.2f, false, 1}, Case{0.1f, true, 1}, Case{0.05f, true, 0}}) {
        setRain(c.rain);
        renderer->options.fancyGraphics = c.fancy;
        // Emptied for each case, so that the count is that of a single tick.
        renderer->particles.requests.clear();
        ++renderer->tickCount;
        renderer->tickRainSounds();
        // The halving comes before the square: 0.2 without fancy graphics becomes 0.1 and gives 1
        // drop, not 2. A level of 0.05 gives 0.25 and so none.
        EXPECT_EQ(countParticles(ParticleType::RainSplash), c.splashes) << c.rain << " " << c.fancy;
    }
    renderer->options.fancyGraphics = true;

    world->fill(TilePos(-32, 63, -32), TilePos(47, 63, 47), Tile::stillLava);
    world->lit();
    setRain(1.0f);
    renderer->particles.requests.clear();
    renderer->sounds.sounds.clear();
    // At full rain a tick has 100 drops, so ten ticks make 1000, and finding no splash among them
    // is no matter of chance.
    for (int i = 0; i < 10; ++i) {
        ++renderer->tickCount;
        renderer->tickRainSounds();
    }
    EXPECT_EQ(countParticles(ParticleType::RainSplash), 0u);
    EXPECT_GT(countParticles(ParticleType::Smoke), 0u);
    // The rain sound goes with the splashes, so drops that only smoke leave it silent.
    EXPECT_TRUE(renderer->sounds.sounds.empty());
    for (const auto& request : renderer->particles.requests) {
        EXPECT_EQ(request.data, 250);
    }
}

TEST_F(LevelRendererWeatherTest, PictureOfRainOverTerrain) {
    enter();
    setRain(1.0f);
    WeatherRenderer& weatherRenderer = renderer->getWeatherRenderer();
    for (int tick = 1; tick <= 12; ++tick) {
        weatherRenderer.tick(*world->region, TilePos(8, 64, 8), tick);
    }
    // Without rain the picture could show no streaks, so the test stops here rather than fail on
    // the pixels.
    ASSERT_GT(weatherRenderer.rainIntensity, 1.0f);

    clear(0.45f, 0.5f, 0.6f, 1.0f);
    const Vec3 eye(8.5f, 65.6f, 8.5f);
    lookFrom(eye, 0.0f, 15.0f);
    // Shifts world coordinates to the eye, which puts the ground at 64 - 65.6 = -1.6.
    zge::worldMatrixStack.getTop().translate(Vec3() - eye);
    zge::worldMatrixStack.makeDirty();
    // The ground: a grass-coloured field at the stone's top.
    Tessellator& t = Tessellator::instance;
    t.begin(zge::PrimitiveMode::QuadList);
    t.color(0.3f, 0.55f, 0.25f, 1.0f);
    t.vertex(-40.0f, 64.0f, -40.0f);
    t.vertex(-40.0f, 64.0f, 60.0f);
    t.vertex(60.0f, 64.0f, 60.0f);
    t.vertex(60.0f, 64.0f, -40.0f);
    zge::currentShaderColor = {1.0f, 1.0f, 1.0f, 1.0f};
    // The fixture loads only the common materials, so the one for the field comes from a group of
    // its own.
    RenderMaterialGroup fancy;
    fancy.loadList("materials/fancy.json");
    MaterialPtr field = fancy.getMaterialPtr("clouds");
    t.draw(field);

    const uint64_t before = context->getDrawCount();
    weatherRenderer.render(eye, 0.5f, true);
    // One draw for each box of the rain layer. All columns are warm, so snow adds none.
    EXPECT_EQ(context->getDrawCount() - before, static_cast<uint64_t>(WeatherRenderer::kBoxesPerLayer));
    const std::vector<uint8_t> frame = readFrame();
    ASSERT_TRUE(writePng(frame, picturePath("weather-rain.png")));
    // Streaks lighter than the sky behind them.
    int streaks = 0;
    for (int y = kSize / 2; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const auto p = pixelAt(frame, x, y);
            // The cleared sky has a blue of 0.6, about 153 of 255, and the field one of 0.25,
            // about 64. Neither passes 170, so what counts is the rain drawn over them.
            streaks += p[2] > 170 ? 1 : 0;
        }
    }
    EXPECT_GT(streaks, 3);
}

} // namespace
