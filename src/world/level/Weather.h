#pragma once

#include "Core/Math/TilePos.h"
#include "world/level/LevelListener.h"

#include <cstdint>

class Dimension;
class TileSource;

// The rain and lightning of one dimension: two levels between 0 and 1 that
// drift by 0.01 a tick toward targets set by the host's weather events (3001
// rain starts, 3002 lightning starts, 3003 rain stops, 3004 lightning stops),
// which every level passes to its listeners. The host decides them from the
// two countdowns in its LevelData, so the host and its clients drift alike.
// Registered with the dimension's level while it lives.
//
// Also the rules of lying snow (static: they need a source, not a weather).
//
// Main (user-interface) thread only.
class Weather : public LevelListener {
public:
    static constexpr uint16_t kRainStart = 3001;
    static constexpr uint16_t kLightningStart = 3002;
    static constexpr uint16_t kRainStop = 3003;
    static constexpr uint16_t kLightningStop = 3004;
    // Biomes this warm or colder snow instead of raining.
    static constexpr float kSnowTemperature = 0.15f;

    // Starts toward the rain level the world was saved with.
    explicit Weather(Dimension& dimension);
    ~Weather() override;

    void levelEvent(uint16_t eventId, const Vec3& position, int32_t data) override;
    // Once per tick of the dimension; nothing at all without a sky.
    void tick();
    // Rain and lightning end at once (their targets stay). On a host the
    // world's weather timers start over and the stop events go out.
    void stop();

    // The levels interpolated by the partial tick a (0..1).
    float getRainLevel(float a) const { return oRain + (rain - oRain) * a; }
    float getLightningLevel(float a) const { return oLightning + (lightning - oLightning) * a; }

    // It rains (or snows) on pos: there is rain, pos sees the sky at or above
    // its column's rain height, and the biome has precipitation and is
    // warmer than kSnowTemperature (or, for snow, not).
    bool isRainingAt(const TilePos& pos) const;
    bool isSnowingAt(const TilePos& pos) const;

    // Whether one more snow layer may go at pos; outLayers (may be null)
    // receives the layers pos would then hold. With limitToBiome a layer that
    // reaches the biome's upper snow limit takes no more.
    static bool canSnowAt(TileSource& source, const TilePos& pos, bool limitToBiome, int32_t* outLayers);
    // Adds one layer at pos, or at its -z or +z neighbour when that one is
    // lower; false when neither may take one.
    static bool tryAddSnowLayer(TileSource& source, const TilePos& pos);
    // The layers lying from pos down over at most maxTiles + 1 tiles (a snow
    // block counts 8).
    static int32_t countSnowLayers(TileSource& source, const TilePos& pos, int32_t maxTiles);
    // Rebuilds the snow of pos's column so that it holds `layers` layers over
    // its ground, removing any snow above.
    static void setSnowLayers(TileSource& source, const TilePos& pos, int32_t layers);

    float oRain = 0.0f;
    float rain = 0.0f;
    float targetRain = 0.0f;
    float oLightning = 0.0f;
    float lightning = 0.0f;
    float targetLightning = 0.0f;
    // Written by a client's renderer: the precipitation around the camera.
    float viewerPrecipitation = 0.0f;
    // The lightning flash countdown; a bolt sets it to 2.
    int32_t flash = 0;
    // The owner; not owned.
    Dimension* dimension;

private:
    // The host's countdowns and the events that start and stop the weather.
    void _updateServerWeather();
    bool _precipitatesAt(const TilePos& pos, bool snow) const;
};
