/*
 * Tests the weather in two parts. The first opens a host level and follows rain and lightning
 * through time: countdowns in LevelData run out, the host picks new levels and times and sends
 * level events, the events set the targets, and the weather's own levels drift towards those
 * targets tick by tick. The second needs no host: it builds a cold, grassy patch of chunks and
 * asks where rain or snow falls and how snow layers are added, counted and rebuilt.
 */
#include "world/level/Weather.h"

#include "support/ChunkNeighborhood.h"
#include "support/HostLevelTest.h"
#include "support/ScopedBiome.h"
#include "world/level/LightLayer.h"
#include "world/level/MultiPlayerLevel.h"
#include "world/level/biome/Biome.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/TopSnowTile.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr int32_t kColdBiomeId = 200;
const FullTile kStone(1, 0);
const FullTile kGrass(2, 0);

using Event = std::pair<int16_t, int32_t>;

// The level events a host sent, in order.
std::vector<Event> sentEvents(const RecordingPacketSender& sender) {
    std::vector<Event> events;
    for (const auto* sent : sender.of<LevelEventPacket>()) {
        const auto* packet = sent->as<LevelEventPacket>();
        events.emplace_back(packet->eventId, packet->data);
    }
    return events;
}

// A chunk neighbourhood whose dimension reads through the neighbourhood's
// source, ground of stone up to y 9 and grass at y 10, all of it cold.
class SnowWorld {
public:
    SnowWorld() : cold(kColdBiomeId, 0.0f) {
        // The dimension and the neighbourhood now both own the same source. The destructor has to
        // release this one, or the source would be deleted twice.
        world.dimension.tileSource.reset(world.region.get());
        world.fill({-16, 0, -16}, {31, 9, 31}, kStone);
        world.fill({-16, 10, -16}, {31, 10, 31}, kGrass);
        for (auto& [pos, chunk] : world.chunks.chunks) {
            for (int x = 0; x < 16; ++x) {
                for (int z = 0; z < 16; ++z) {
                    chunk->setBiome(*cold, x, z);
                }
            }
        }
        // Runs after the fills, because the height where rain lands comes from the heightmaps; a
        // test that adds a roof calls it again.
        world.recalcHeightmaps();
    }
    ~SnowWorld() { (void)world.dimension.tileSource.release(); }

    void put(const TilePos& pos, FullTile tile) { world.fill(pos, pos, tile); }
    FullTile at(const TilePos& pos) { return source().getTileAndData(pos); }
    TileSource& source() { return *world.region; }

    ChunkNeighborhood world;
    ScopedBiome cold;
};

// Layers run from 1 to 8 and are stored one lower: 1 layer is data 0, 8 layers is data 7. A count
// of 0 would wrap round to 255.
FullTile snowLayers(int layers) {
    return {TopSnowTile::kId, static_cast<uint8_t>(layers - 1)};
}

} // namespace

class WeatherTest : public HostLevelTest {
protected:
    // The overworld's weather with both countdowns far off.
    Weather& calmWeather(Level& host) {
        host.getLevelData().rainTime = 100000;
        host.getLevelData().lightningTime = 100000;
        return host.createDimension(0)->getWeather();
    }
};

TEST_F(WeatherTest, EventsSetTheTargetsAndTheLevelsDriftAHundredthATick) {
    Level& host = open();
    Weather& weather = calmWeather(host);

    host.levelEvent(Weather::kRainStart, Vec3(), 65535);
    EXPECT_EQ(weather.targetRain, 1.0f);
    host.levelEvent(Weather::kLightningStart, Vec3(), 32767);
    // The event carries the level as a fraction of 65535: 32767 / 65535 = 0.49999237.
    EXPECT_FLOAT_EQ(weather.targetLightning, 0.49999237f);
    host.levelEvent(2001, Vec3(), 0);
    EXPECT_EQ(weather.targetRain, 1.0f) << "other events leave the weather alone";

    weather.tick();
    EXPECT_FLOAT_EQ(weather.rain, 0.01f);
    EXPECT_EQ(weather.oRain, 0.0f);
    EXPECT_FLOAT_EQ(weather.getRainLevel(0.5f), 0.005f);
    for (int i = 0; i < 150; ++i) {
        weather.tick();
    }
    EXPECT_EQ(weather.rain, 1.0f) << "clamped at the top";
    // Lightning got to its target after about 50 ticks and has been stepping around it since, so
    // the tolerance is a little over one step of 0.01.
    EXPECT_NEAR(weather.lightning, 0.5f, 0.011f);

    host.levelEvent(Weather::kRainStop, Vec3(), 0);
    host.levelEvent(Weather::kLightningStop, Vec3(), 0);
    EXPECT_EQ(weather.targetRain, 0.0f);
    EXPECT_EQ(weather.targetLightning, 0.0f);

    // At its target a level swings around it.
    weather.rain = 0.5f;
    weather.targetRain = 0.5f;
    weather.tick();
    EXPECT_FLOAT_EQ(weather.rain, 0.49f);
    weather.tick();
    EXPECT_FLOAT_EQ(weather.rain, 0.5f);
}

TEST_F(WeatherTest, TheNetherNeverRains) {
    Level& host = open();
    host.getLevelData().rainTime = 1;
    Weather& weather = host.createDimension(1)->getWeather();
    host.levelEvent(Weather::kRainStart, Vec3(), 65535);
    for (int i = 0; i < 20; ++i) {
        weather.tick();
    }
    EXPECT_EQ(weather.rain, 0.0f);
    EXPECT_EQ(weather.oRain, 0.0f);
    EXPECT_EQ(host.getLevelData().rainTime, 1) << "the nether does not run the host's countdowns";
}

TEST_F(WeatherTest, AHostWhoseRainTimeRunsOutStartsRainOrAStorm) {
    Level& host = open();
    Weather& weather = calmWeather(host);
    LevelData& data = host.getLevelData();
    int storms = 0;
    constexpr int kTrials = 1000;
    for (int i = 0; i < kTrials; ++i) {
        // Each trial starts dry with one tick left, since a level above 0 would make the countdown
        // end the rain instead of starting it.
        data.rainTime = 1;
        data.rainLevel = 0.0f;
        data.lightningTime = 100000;
        data.lightningLevel = 0.0f;
        sender.sent.clear();

        // A copy of the generator foresees the draws without using up the host's. The order
        // matters: duration, then storm or not, then level.
        Random expected = host.random;
        const uint32_t duration = expected._genRandInt32() % 9600u + 9600u;
        const bool storm = expected._genRandInt32() % 10u == 0;
        // Scales the 32 bits to between 0 and 1, which makes a storm's lightning 0.3 to 0.7 and
        // plain rain 0.3 to 0.8.
        const float u = static_cast<float>(expected._genRandInt32()) * 2.3283064e-10f;
        weather.tick();

        ASSERT_EQ(data.rainTime, static_cast<int32_t>(duration));
        const auto events = sentEvents(sender);
        if (storm) {
            ++storms;
            EXPECT_EQ(data.rainLevel, 1.0f);
            EXPECT_EQ(data.lightningTime, data.rainTime);
            EXPECT_EQ(data.lightningLevel, u * 0.39999998f + 0.3f);
            const auto lightning = static_cast<int32_t>(data.lightningLevel * 65535.0f);
            ASSERT_EQ(events.size(), 2u);
            EXPECT_EQ(events[0], Event(3001, 65535));
            EXPECT_EQ(events[1], Event(3002, lightning));
            // The target comes back through the event's integer, so it is compared with the
            // truncated value and not with data.lightningLevel: a level of 0.5 travels as 32767
            // and returns as 0.49999237.
            EXPECT_EQ(weather.targetLightning, static_cast<float>(lightning) * (1.0f / 65535.0f))
                << "the host's own weather follows its events";
        } else {
            EXPECT_EQ(data.rainLevel, u * 0.5f + 0.3f);
            EXPECT_EQ(data.lightningTime, 99999);
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0], Event(3001, static_cast<int32_t>(data.rainLevel * 65535.0f)));
        }
        // The lowest rain level is 0.3, and truncation to an integer can take a little off it,
        // hence 0.29.
        EXPECT_GT(weather.targetRain, 0.29f);
    }
    // One in ten should be a storm, about 100 of 1000; the band of 50 to 150 leaves room for
    // chance.
    EXPECT_GT(storms, kTrials * 5 / 100);
    EXPECT_LT(storms, kTrials * 15 / 100);
}

TEST_F(WeatherTest, AHostEndsRainAndLightningWhenTheirTimesRunOut) {
    Level& host = open();
    Weather& weather = calmWeather(host);
    LevelData& data = host.getLevelData();
    // Targets above 0 are needed for the zeros checked at the end to show anything. Raising these
    // events on the host leaves nothing in sender, so the list below holds just what the tick
    // sent.
    host.levelEvent(Weather::kRainStart, Vec3(), 40000);
    host.levelEvent(Weather::kLightningStart, Vec3(), 40000);
    data.rainLevel = 0.6f;
    data.rainTime = 1;
    data.lightningLevel = 0.5f;
    data.lightningTime = 1;

    weather.tick();
    EXPECT_EQ(data.rainLevel, 0.0f);
    EXPECT_GE(data.rainTime, 9600);
    EXPECT_LT(data.rainTime, 9600 + 134400);
    EXPECT_EQ(data.lightningLevel, 0.0f);
    EXPECT_GE(data.lightningTime, 6000);
    EXPECT_LE(data.lightningTime, 17980);
    // The new time is 20 times a whole number from 300 to 899, which gives the bounds 6000 and
    // 17980.
    EXPECT_EQ(data.lightningTime % 20, 0);
    EXPECT_EQ(sentEvents(sender), (std::vector<Event>{{3004, 0}, {3003, 0}}));
    EXPECT_EQ(weather.targetRain, 0.0f);
    EXPECT_EQ(weather.targetLightning, 0.0f);

    // Counting down otherwise.
    const int32_t rainTime = data.rainTime;
    weather.tick();
    EXPECT_EQ(data.rainTime, rainTime - 1);
}

TEST_F(WeatherTest, StopEndsTheWeatherAtOnceAndOnAHostStartsTheTimersOver) {
    Level& host = open();
    Weather& weather = calmWeather(host);
    LevelData& data = host.getLevelData();

    weather.stop();
    EXPECT_TRUE(sender.sent.empty()) << "nothing to stop";
    EXPECT_EQ(data.rainTime, 100000);

    // The previous levels are set as well, because one left above 0 would still show through
    // getRainLevel's blend between old and new.
    weather.rain = weather.oRain = 0.7f;
    weather.lightning = weather.oLightning = 0.4f;
    weather.flash = 2;
    data.rainLevel = 0.7f;
    data.lightningLevel = 0.4f;
    weather.stop();
    EXPECT_EQ(weather.rain, 0.0f);
    EXPECT_EQ(weather.oRain, 0.0f);
    EXPECT_EQ(weather.lightning, 0.0f);
    EXPECT_EQ(weather.oLightning, 0.0f);
    EXPECT_EQ(weather.flash, 0);
    EXPECT_EQ(data.rainLevel, 0.0f);
    EXPECT_EQ(data.lightningLevel, 0.0f);
    EXPECT_GE(data.rainTime, 9600);
    EXPECT_LT(data.rainTime, 9600 + 134400);
    EXPECT_GE(data.lightningTime, 6000);
    EXPECT_LE(data.lightningTime, 17980);
    EXPECT_EQ(sentEvents(sender), (std::vector<Event>{{3003, 0}, {3004, 0}}));

    // A client only clears its levels.
    MultiPlayerLevel client(sounds, "Client", LevelSettings());
    Weather& mirrored = client.createDimension(0)->getWeather();
    client.getLevelData().rainTime = 5;
    mirrored.rain = 0.3f;
    mirrored.stop();
    EXPECT_EQ(mirrored.rain, 0.0f);
    EXPECT_EQ(client.getLevelData().rainTime, 5);
}

TEST(WeatherPlaceTest, RainFallsWhereTheSkyIsOpenAndTheBiomeIsWarmSnowWhereItIsCold) {
    SnowWorld snowy;
    Weather& weather = snowy.world.dimension.getWeather();
    ScopedBiome mild(kColdBiomeId + 1, 0.15f);
    ScopedBiome warm(kColdBiomeId + 2, 0.8f);
    LevelChunk& chunk = snowy.world.chunk(0, 0);
    chunk.setBiome(*mild, 1, 1);
    chunk.setBiome(*warm, 2, 2);
    chunk.setBiome(*warm, 3, 3);
    // Column 3, 3 gets a stone at y 20, so rain there lands from y 21 up and y 11 is dry. The
    // heightmaps must be rebuilt before it counts.
    snowy.put({3, 20, 3}, kStone);
    snowy.world.recalcHeightmaps();

    EXPECT_FALSE(weather.isRainingAt({2, 11, 2})) << "no rain yet";
    weather.rain = 0.5f;
    EXPECT_TRUE(weather.isRainingAt({2, 11, 2}));
    EXPECT_TRUE(weather.isRainingAt({2, 40, 2}));
    EXPECT_FALSE(weather.isSnowingAt({2, 11, 2}));
    EXPECT_FALSE(weather.isRainingAt({2, 10, 2})) << "below the rain height";
    EXPECT_FALSE(weather.isRainingAt({3, 11, 3})) << "under a roof";
    EXPECT_TRUE(weather.isRainingAt({3, 21, 3}));
    EXPECT_FALSE(weather.isRainingAt({1, 11, 1})) << "0.15 is cold enough for snow";
    EXPECT_TRUE(weather.isSnowingAt({1, 11, 1}));
    EXPECT_TRUE(weather.isSnowingAt({5, 11, 5}));
    // Temperature and sky stay as they were, so the flag alone turns the rain off.
    warm->rain = false;
    EXPECT_FALSE(weather.isRainingAt({2, 11, 2})) << "a biome without precipitation";
}

TEST(WeatherPlaceTest, CanSnowAt) {
    SnowWorld snowy;
    TileSource& source = snowy.source();
    ScopedBiome warm(kColdBiomeId + 1, 0.8f);
    snowy.world.chunk(0, 0).setBiome(*warm, 15, 15);
    snowy.put({1, 10, 1}, FullTile(Tile::ice->id, 0));
    snowy.put({2, 10, 2}, FullTile(Tile::packedIce->id, 0));
    snowy.put({3, 10, 3}, FullTile(Tile::leaves->id, 0));
    snowy.put({4, 11, 4}, snowLayers(8));
    snowy.put({5, 11, 5}, snowLayers(3));
    snowy.put({6, 11, 6}, kStone);
    snowy.put({7, 11, 7}, FullTile(31, 1)); // tall grass, which snow covers
    snowy.put({8, 11, 8}, snowLayers(7));
    snowy.world.chunk(0, 0).setBrightness(LightLayer::Block, ChunkTilePos(9, 11, 9), 12);
    snowy.world.chunk(0, 0).setBrightness(LightLayer::Block, ChunkTilePos(10, 11, 10), 11);

    // layers is the count the spot would hold after one more layer, so a layer of 3 reports 4. It
    // is 0 where snow is refused or no count is asked for. Asking matters to the answer: a full
    // layer of 8 is refused with a count pointer and accepted with nullptr.
    struct Case {
        const char* what;
        TilePos pos;
        bool limitToBiome;
        bool withLayers;
        bool expected;
        int32_t layers;
    };
    const Case cases[] = {
        {"on grass", {0, 11, 0}, true, true, true, 1},
        {"on ice", {1, 11, 1}, false, true, false, 0},
        {"on packed ice", {2, 11, 2}, false, true, false, 0},
        {"on leaves", {3, 11, 3}, false, true, true, 1},
        {"a full layer asked for its count", {4, 11, 4}, false, true, false, 0},
        {"a full layer", {4, 11, 4}, false, false, true, 0},
        {"on a full layer", {4, 12, 4}, false, true, true, 1},
        {"a layer of three", {5, 11, 5}, false, true, true, 4},
        {"into stone", {6, 11, 6}, false, true, false, 0},
        {"over tall grass", {7, 11, 7}, false, true, true, 1},
        {"a layer of seven", {8, 11, 8}, false, true, true, 8},
        {"block light 12", {9, 11, 9}, false, true, false, 0},
        {"block light 11", {10, 11, 10}, false, true, true, 1},
        {"in the air", {11, 30, 11}, false, true, false, 0},
        {"above the world", {11, 128, 11}, false, true, false, 0},
        {"a warm biome", {15, 11, 15}, false, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int32_t layers = 0;
        EXPECT_EQ(Weather::canSnowAt(source, c.pos, c.limitToBiome, c.withLayers ? &layers : nullptr),
                  c.expected);
        EXPECT_EQ(layers, c.layers);
    }

    // The biome's limit: an upper limit of 0.25 holds two layers.
    snowy.cold->upperSnowLimit = 0.25f;
    snowy.put({12, 11, 12}, snowLayers(1));
    snowy.put({13, 11, 13}, snowLayers(2));
    EXPECT_TRUE(Weather::canSnowAt(source, {12, 11, 12}, true, nullptr));
    EXPECT_FALSE(Weather::canSnowAt(source, {13, 11, 13}, true, nullptr));
    EXPECT_TRUE(Weather::canSnowAt(source, {13, 11, 13}, false, nullptr));
}

TEST(WeatherPlaceTest, SnowLayersAreCountedAndRebuilt) {
    SnowWorld snowy;
    TileSource& source = snowy.source();
    snowy.put({1, 10, 1}, FullTile(Tile::snow->id, 0));
    snowy.put({1, 11, 1}, snowLayers(3));
    // The last argument is how many tiles further down may be counted: with 1 the snow block adds
    // 8 to the 3 layers, with 0 the count stays at 3.
    EXPECT_EQ(Weather::countSnowLayers(source, {1, 11, 1}, 1), 11);
    EXPECT_EQ(Weather::countSnowLayers(source, {1, 11, 1}, 0), 3);
    EXPECT_EQ(Weather::countSnowLayers(source, {1, 12, 1}, 5), 0) << "air ends the count";

    // 11 layers on grass under four stacked layers: a full tile and one of
    // three, the rest cleared.
    for (int y = 11; y <= 14; ++y) {
        snowy.put({2, y, 2}, snowLayers(2));
    }
    Weather::setSnowLayers(source, {2, 11, 2}, 11);
    EXPECT_EQ(snowy.at({2, 10, 2}), kGrass);
    EXPECT_EQ(snowy.at({2, 11, 2}), FullTile(TopSnowTile::kId, 7));
    EXPECT_EQ(snowy.at({2, 12, 2}), FullTile(TopSnowTile::kId, 2));
    EXPECT_EQ(snowy.at({2, 13, 2}), FullTile::AIR);
    EXPECT_EQ(snowy.at({2, 14, 2}), FullTile::AIR);
    // Counts down from the top tile, 3 + 8, and stops at the grass at y 10 before the 3 further
    // tiles are used up.
    EXPECT_EQ(Weather::countSnowLayers(source, {2, 12, 2}, 3), 11);

    // Fewer layers melt the column down; tall grass is covered and kept.
    Weather::setSnowLayers(source, {2, 11, 2}, 2);
    EXPECT_EQ(snowy.at({2, 11, 2}), FullTile(TopSnowTile::kId, 1));
    EXPECT_EQ(snowy.at({2, 12, 2}), FullTile::AIR);
    snowy.put({3, 11, 3}, FullTile(31, 1));
    Weather::setSnowLayers(source, {3, 11, 3}, 1);
    // A single bare layer has data 0; covering a plant adds 8. The grass itself moves to the
    // chunk's extra data, with its data 1 in the high byte and id 31 in the low byte, 287 in all.
    EXPECT_EQ(snowy.at({3, 11, 3}), FullTile(TopSnowTile::kId, 8));
    EXPECT_EQ(snowy.world.chunk(0, 0).getExtraData(ChunkTilePos(3, 11, 3)), (1 << 8) | 31);
}

TEST(WeatherPlaceTest, TryAddSnowLayerGrowsALayerOrFillsALowerNeighbourAlongZ) {
    SnowWorld snowy;
    TileSource& source = snowy.source();
    // Pos and both neighbours would hold one layer, so neither neighbour is lower and pos takes
    // it.
    EXPECT_TRUE(Weather::tryAddSnowLayer(source, {4, 11, 4}));
    EXPECT_EQ(snowy.at({4, 11, 4}), FullTile(TopSnowTile::kId, 0));
    // 0.125 of 8 layers is 1. The refusal comes from pos itself: the bare neighbours could each
    // still take a layer but do not get one.
    EXPECT_FALSE(Weather::tryAddSnowLayer(source, {4, 11, 4})) << "an upper limit of 0.125 holds one layer";

    // A neighbour along z that would hold fewer layers takes it: -z first,
    // then +z; once they are level, pos grows.
    snowy.cold->upperSnowLimit = 1.0f;
    EXPECT_TRUE(Weather::tryAddSnowLayer(source, {4, 11, 4}));
    EXPECT_EQ(snowy.at({4, 11, 3}), snowLayers(1));
    EXPECT_EQ(snowy.at({4, 11, 4}), snowLayers(1));
    EXPECT_TRUE(Weather::tryAddSnowLayer(source, {4, 11, 4}));
    EXPECT_EQ(snowy.at({4, 11, 5}), snowLayers(1));
    EXPECT_TRUE(Weather::tryAddSnowLayer(source, {4, 11, 4}));
    EXPECT_EQ(snowy.at({4, 11, 4}), snowLayers(2));
    EXPECT_EQ(snowy.at({4, 11, 3}), snowLayers(1));
    EXPECT_EQ(snowy.at({4, 11, 5}), snowLayers(1));

    // Neither pos nor a neighbour may take snow.
    snowy.put({12, 11, 12}, kStone);
    snowy.put({12, 11, 11}, kStone);
    snowy.put({12, 11, 13}, kStone);
    EXPECT_FALSE(Weather::tryAddSnowLayer(source, {12, 11, 12}));
    EXPECT_EQ(snowy.at({12, 11, 12}), kStone);
}
