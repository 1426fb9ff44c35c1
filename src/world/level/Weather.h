#pragma once

#include "world/level/LevelListener.h"

#include <cstdint>

class Dimension;

// The rain and lightning of one dimension: two levels between 0 and 1 that
// drift toward targets set by the host's weather events (3001 rain starts,
// 3002 lightning starts, 3003 rain stops, 3004 lightning stops), which every
// level passes to its listeners. Registered with the dimension's level while
// it lives.
//
// Stand-in until the weather runs: the targets follow the events and stop
// ends the weather; the levels do not drift yet.
//
// Main (user-interface) thread only.
class Weather : public LevelListener {
public:
    static constexpr uint16_t kRainStart = 3001;
    static constexpr uint16_t kLightningStart = 3002;
    static constexpr uint16_t kRainStop = 3003;
    static constexpr uint16_t kLightningStop = 3004;

    // Starts toward the rain level the world was saved with.
    explicit Weather(Dimension& dimension);
    ~Weather() override;

    void levelEvent(uint16_t eventId, const Vec3& position, int32_t data) override;
    // Once per tick of the dimension.
    void tick();
    // Rain and lightning end at once (their targets stay). On a host the
    // world's weather timers start over and the stop events go out.
    void stop();

    float oRain = 0.0f;
    float rain = 0.0f;
    float targetRain = 0.0f;
    float oLightning = 0.0f;
    float lightning = 0.0f;
    float targetLightning = 0.0f;
    // Written by a client's renderer: the precipitation around the camera.
    float viewerPrecipitation = 0.0f;
    // The lightning flash countdown.
    int32_t flash = 0;
    // The owner; not owned.
    Dimension* dimension;
};
