/*
 * Works out the sky's light and colours from the time of day and the weather. The time becomes the
 * cosine of the sun's angle, 1 at time 0 and -1 at 0.5, which is scaled and clamped into a
 * brightness; precipitation, rain, lightning and flashes then dim or tint it. The time comes
 * through getTimeOfDay, so a dimension that overrides it shifts these results too. Nothing is kept
 * between calls.
 */
#include "world/level/dimension/Dimension.h"

#include "Core/Math/Mth.h"
#include "Core/Math/SineTable.h"
#include "world/entity/Entity.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/Weather.h"
#include "world/level/biome/Biome.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = kPi * 2.0f;

float _clamp01(float v) {
    return Mth::clamp(v, 0.0f, 1.0f);
}

// Table cosine of the sun's angle at that time of day.
float _sunCos(float timeOfDay) {
    return SineTable::instance().cos(kTwoPi * timeOfDay);
}

// Pulls red, green and blue toward their grey (weighted by `weight`) by 1 - k.
void _fade(Color& c, float k, float weight) {
    // The grey is taken before any channel changes, so all three move toward the same value; alpha
    // is left alone.
    const float grey = (c.r * 0.3f + c.g * 0.59f + c.b * 0.11f) * weight;
    c.r = c.r * k + (1.0f - k) * grey;
    c.g = c.g * k + (1.0f - k) * grey;
    c.b = c.b * k + (1.0f - k) * grey;
}

} // namespace

int32_t Dimension::_skyTime() const {
    // A stop time of 0 or more, 0 included, holds the sky at that tick; a negative one lets it
    // follow the level's time.
    const int32_t stopTime = level->getLevelData().dayCycleStopTime;
    return stopTime >= 0 ? stopTime : level->getTime();
}

float Dimension::_timeOfDay(float partialTick) const {
    return getTimeOfDay(_skyTime(), partialTick);
}

uint8_t Dimension::getSkyDarken() const {
    // b is the darkness: 0 while the cosine is at least 0.25, 0.5 at cosine 0, and 1 from -0.25
    // down.
    const float b = _clamp01(1.0f - (_sunCos(_timeOfDay(1.0f)) * 2.0f + 0.5f));
    const float lightning = weather->getLightningLevel(1.0f);
    const float precipitation = weather->viewerPrecipitation;
    // Full lightning and full precipitation each leave 0.6875 of the light, so both at noon give
    // (1 - 0.4727) * 11 = 5.8, truncated to 5; full night gives 11.
    const float light =
        (1.0f - lightning * 5.0f * 0.0625f) * (1.0f - precipitation * 5.0f * 0.0625f) * (1.0f - b);
    return static_cast<uint8_t>(Mth::truncToInt((1.0f - light) * 11.0f));
}

float Dimension::getSkyBrightness() const {
    // The offset of 0.2 darkens earlier than getSkyDarken does: at cosine 0, b is 0.8 and a clear
    // sky yields 0.2 * 0.8 + 0.2 = 0.36.
    const float b = _clamp01(1.0f - (std::cos(kTwoPi * _timeOfDay(1.0f)) * 2.0f + 0.2f));
    const float lightning = weather->getLightningLevel(1.0f);
    const float precipitation = weather->viewerPrecipitation;
    return (1.0f - lightning * 5.0f * 0.0625f) * (1.0f - precipitation * 5.0f * 0.0625f) * (1.0f - b) * 0.8f +
           0.2f;
}

float Dimension::getSunIntensity(float partialTick, const Entity& viewer, float minimum) const {
    const Vec3 view = viewer.getViewVector(partialTick);
    const float angle = _timeOfDay(partialTick) * kPi * 2.0f;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    float k = 1.0f;
    if (c < -0.1f) {
        k = 0.0f;
    } else if (c < 0.0f) {
        // Fades the sun out just below the horizon: a cosine of -0.05 gives 0.5, and -0.1 gives 0.
        k = 1.0f + 10.0f * c;
    }
    // The view's y and z are projected on the sun's direction, and the sum is moved from about
    // -1..1 to 0..1.
    float x = (view.y * c + view.x * 0.25f + view.z * s + 1.0f) * 0.5f * k;
    if (x > 1.0f) {
        x = 1.0f;
    } else if (x <= minimum) {
        x = minimum;
    }
    // Stretches minimum..1 to 0..1, so minimum must stay below 1 or this divides by zero.
    return (x - minimum) / (1.0f - minimum) * (1.0f - weather->viewerPrecipitation);
}

Color Dimension::getSunriseColor(float partialTick) const {
    const float c = _sunCos(_timeOfDay(partialTick));
    if (c < -0.4f || c > 0.4f) {
        return Color::TRANSPARENT;
    }
    // s runs from 0 at cosine -0.4 to 1 at 0.4; alpha peaks at 1 in the middle and falls to 0.0001
    // at both ends.
    const float s = (c * 2.5f + 1.0f) * 0.5f;
    const float glow = 1.0f - (1.0f - SineTable::instance().sin(s * kPi)) * 0.99f;
    return {s * 0.3f + 0.7f, s * s * 0.7f + 0.2f, 0.2f, glow * glow};
}

Color Dimension::getSkyColor(const Entity& viewer, float partialTick) const {
    const Vec3 at = viewer.posPrev + (viewer.pos - viewer.posPrev) * partialTick;
    return getSkyColor(*tileSource, TilePos(at), partialTick);
}

Color Dimension::getSkyColor(TileSource& source, const TilePos& pos, float partialTick) const {
    const float br = _clamp01(_sunCos(_timeOfDay(partialTick)) * 2.0f + 0.5f);
    const Biome& biome = source.getBiome(pos);
    Color color = biome.getSkyColor(biome.getTemperature());
    color.r *= br;
    color.g *= br;
    color.b *= br;

    const float precipitation = weather->viewerPrecipitation;
    if (weather->getRainLevel(1.0f) > 0.0f && precipitation > 0.0f) {
        // The grey takes over fully once precipitation reaches 0.25; it is scaled by br, so a
        // rainy night stays dark.
        const float p = _clamp01(precipitation * 4.0f);
        color.r = color.r * (1.0f - p) + br * 0.5f * p;
        color.g = color.g * (1.0f - p) + br * 0.5f * p;
        color.b = color.b * (1.0f - p) + br * 0.5f * p;
        color.a = color.a * (1.0f - p) + p;
    }
    const float lightning = weather->getLightningLevel(partialTick);
    if (lightning > 0.0f) {
        _fade(color, 1.0f - lightning * 0.75f, 0.2f);
    }
    if (weather->flash > 0) {
        // Holds at 0.45 until less than one tick of flash is left, then fades: flash 1 at
        // partialTick 0.5 gives 0.225. Being mixed in after br, it lights a night sky too.
        const float f = std::min(static_cast<float>(weather->flash) - partialTick, 1.0f) * 0.45f;
        color.r = (1.0f - f) * color.r + f * 0.8f;
        color.g = (1.0f - f) * color.g + f * 0.8f;
        color.b = (1.0f - f) * color.b + f;
    }
    return color;
}

Color Dimension::getCloudColor(float partialTick) const {
    Color color = Color::WHITE;
    const float br = _clamp01(_sunCos(_timeOfDay(partialTick)) * 2.0f + 0.5f);
    const float rain = weather->getRainLevel(partialTick);
    if (rain > 0.0f) {
        _fade(color, 1.0f - rain * 0.95f, 0.6f);
    }
    color.r *= br * 0.9f + 0.1f;
    color.g *= br * 0.9f + 0.1f;
    // Blue keeps a floor of 0.15 against 0.1 for the others, so night clouds turn slightly blue.
    color.b *= br * 0.85f + 0.15f;
    const float lightning = weather->getLightningLevel(partialTick);
    if (lightning > 0.0f) {
        _fade(color, 1.0f - lightning * 0.95f, 0.2f);
    }
    return color;
}

float Dimension::getStarBrightness(float partialTick) const {
    const float f = _clamp01(1.0f - weather->getRainLevel(partialTick) * 3.0f);
    // Stars start to show below cosine 0.125 and are full from -0.375 down; a rain level of a
    // third hides them.
    const float g = _clamp01((1.0f - (_sunCos(_timeOfDay(partialTick)) * 2.0f + 0.75f)) * f);
    return g * g * 0.5f;
}
