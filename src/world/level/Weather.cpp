#include "world/level/Weather.h"

#include "world/level/Level.h"
#include "world/level/dimension/Dimension.h"

Weather::Weather(Dimension& dimension) : dimension(&dimension) {
    Level& level = *dimension.level;
    level.addListener(*this);
    targetRain = level.getLevelData().rainLevel;
}

Weather::~Weather() {
    dimension->level->removeListener(*this);
}

void Weather::levelEvent(uint16_t eventId, const Vec3&, int32_t data) {
    constexpr float kScale = 1.0f / 65535.0f;
    switch (eventId) {
    case kRainStart: targetRain = static_cast<float>(data) * kScale; break;
    case kLightningStart: targetLightning = static_cast<float>(data) * kScale; break;
    case kRainStop: targetRain = 0.0f; break;
    case kLightningStop: targetLightning = 0.0f; break;
    default: break;
    }
}

void Weather::tick() {}

void Weather::stop() {
    if (rain == 0.0f && lightning == 0.0f) {
        return;
    }
    oRain = rain = 0.0f;
    oLightning = lightning = 0.0f;
    flash = 0;
    Level& level = *dimension->level;
    if (level.isClientSide()) {
        return;
    }
    LevelData& data = level.getLevelData();
    data.lightningLevel = 0.0f;
    data.rainLevel = 0.0f;
    data.lightningTime = static_cast<int32_t>((level.random._genRandInt32() % 600u + 300u) * 20u);
    data.rainTime = static_cast<int32_t>(level.random._genRandInt32() % 134400u + 9600u);
    level.broadcastLevelEvent(kRainStop, Vec3(), 0, nullptr);
    level.broadcastLevelEvent(kLightningStop, Vec3(), 0, nullptr);
}
