#include "world/level/BiomeColors.h"

#include "Core/Math/Mth.h"
#include "util/Random.h"
#include "world/level/TileSource.h"
#include "world/level/levelgen/synth/OctaveSimplexNoise.h"

#include <cmath>

namespace {

constexpr int32_t kGrassNoiseSeed = 89328;
constexpr int32_t kGrassNoiseOctaves = 5;

[[maybe_unused]] const OctaveSimplexNoise& gGrassNoise = BiomeColors::grassNoise();

} // namespace

const OctaveSimplexNoise& BiomeColors::grassNoise() {
    static const OctaveSimplexNoise noise(kGrassNoiseSeed, kGrassNoiseOctaves);
    return noise;
}

int32_t BiomeColors::tintShift(float noise, uint32_t random) {
    const int32_t k = Mth::floorToInt(noise);
    return static_cast<int32_t>(random & 7u) - Mth::truncToInt((static_cast<double>(k) - 30.0) * -0.5) - 4;
}

int32_t BiomeColors::shiftChannels(int32_t rgb, int32_t shift) {
    const auto channel = [&](int32_t bits) { return ((rgb >> bits) + shift) & 0xFF; };
    return channel(16) << 16 | channel(8) << 8 | channel(0);
}

void BiomeColors::updateGrassColors(const TilePos& from, const TilePos& to, TileSource& source,
                                    Random& random) {
    const OctaveSimplexNoise& noise = grassNoise();
    for (int32_t x = from.x; x < to.x; ++x) {
        for (int32_t z = from.z; z < to.z; ++z) {
            const TilePos pos(x, from.y, z);
            const int32_t colour = source.getGrassColor(pos);
            const float n =
                noise.getValue(static_cast<float>(x), static_cast<float>(from.y), static_cast<float>(z));
            const int32_t shift = tintShift(n, random._genRandInt32());
            source.setGrassColor(shiftChannels(colour, shift), pos);
        }
    }
}
