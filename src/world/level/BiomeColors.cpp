/*
 * Computes and stores a grass tint for each column of a box. updateGrassColors takes a blended
 * biome colour, turns noise and one random draw into an amount with tintShift, and applies it with
 * shiftChannels. Large boxes ask the source for each blend; boxes up to 16 by 16 gather the biomes
 * into a grid once and blend from that. Both paths visit columns in the same order with one draw
 * each, so the random sequence does not depend on the path.
 */
#include "world/level/BiomeColors.h"

#include "Core/Math/Mth.h"
#include "util/Random.h"
#include "world/level/TileSource.h"
#include "world/level/biome/Biome.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/levelgen/synth/OctaveSimplexNoise.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

namespace {

constexpr int32_t kGrassNoiseSeed = 89328;
constexpr int32_t kGrassNoiseOctaves = 5;
// Boxes up to this many columns a side blend from one grid of biomes.
constexpr int32_t kMaxSide = 16;

// Nothing reads this; initialising it calls grassNoise, so later callers find the noise already
// built.
[[maybe_unused]] const OctaveSimplexNoise& gGrassNoise = BiomeColors::grassNoise();

} // namespace

const OctaveSimplexNoise& BiomeColors::grassNoise() {
    // A function-local static is constructed once even when threads race, and also serves a caller
    // that runs earlier in static initialisation.
    static const OctaveSimplexNoise noise(kGrassNoiseSeed, kGrassNoiseOctaves);
    return noise;
}

int32_t BiomeColors::tintShift(float noise, uint32_t random) {
    const int32_t k = Mth::floorToInt(noise);
    // Noise 10.7 floors to 10 and gives 10 to subtract; with random bits 5 the shift is 5 - 10 - 4
    // = -9. At noise 30 the middle term is 0, leaving -4..3.
    return static_cast<int32_t>(random & 7u) - Mth::truncToInt((static_cast<double>(k) - 30.0) * -0.5) - 4;
}

int32_t BiomeColors::shiftChannels(int32_t rgb, int32_t shift) {
    // The mask keeps a carry or borrow out of the neighbouring channel: 250 + 10 becomes 4, and 2
    // - 4 becomes 254.
    const auto channel = [&](int32_t bits) { return ((rgb >> bits) + shift) & 0xFF; };
    return channel(16) << 16 | channel(8) << 8 | channel(0);
}

void BiomeColors::updateGrassColors(const TilePos& from, const TilePos& to, TileSource& source,
                                    Random& random) {
    const OctaveSimplexNoise& noise = grassNoise();
    // Widened first, so corners far apart cannot overflow the subtraction. An empty box returns
    // before any draw is made.
    const int64_t width = int64_t{to.x} - from.x;
    const int64_t depth = int64_t{to.z} - from.z;
    if (width <= 0 || depth <= 0) {
        return;
    }
    if (width > kMaxSide || depth > kMaxSide) {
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
        return;
    }
    // TileSource::getGrassColor for every column of the box, from one grid
    // of the sampled biomes (columns from - 8 .. to + 7) and their colours,
    // each biome asked once unless its colour varies with the position.
    constexpr int32_t kGrid = kMaxSide + 16;
    // Cannot be mistaken for a colour, since 0xRRGGBB is never negative.
    constexpr int32_t kVaries = -1;
    // Adds as unsigned, because signed overflow at the edge of the coordinate range would be
    // undefined.
    const auto wrap = [](int32_t a, int32_t b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
    };
    // Left uninitialised: the loops below fill width + 16 by depth + 16 cells, and the blend reads
    // no others.
    std::array<const Biome*, kGrid * kGrid> biomes;
    std::array<int32_t, kGrid * kGrid> colours;
    std::array<std::pair<const Biome*, int32_t>, 16> known;
    size_t knownCount = 0;
    for (int32_t gx = 0; gx < width + 16; ++gx) {
        for (int32_t gz = 0; gz < depth + 16; ++gz) {
            const int32_t x = wrap(from.x, gx - 8);
            const int32_t z = wrap(from.z, gz - 8);
            // The shift and mask also hold for negatives: x = -1 is chunk -1, column 15. A missing
            // chunk counts as the default biome.
            const LevelChunk* chunk = source.getChunk(ChunkPos(x >> 4, z >> 4));
            const Biome& biome = chunk != nullptr ? chunk->getBiome(x & 15, z & 15) : *Biome::defaultBiome;
            int32_t colour = kVaries;
            if (!biome.grassColorVaries()) {
                size_t i = 0;
                while (i < knownCount && known[i].first != &biome) {
                    ++i;
                }
                if (i < knownCount) {
                    colour = known[i].second;
                } else {
                    colour = biome.getGrassColor(TilePos(x, from.y, z));
                    // Once 16 biomes are remembered, further ones are simply asked again for each
                    // cell.
                    if (knownCount < known.size()) {
                        known[knownCount++] = {&biome, colour};
                    }
                }
            }
            const size_t cell = static_cast<size_t>(gx * kGrid + gz);
            biomes[cell] = &biome;
            colours[cell] = colour;
        }
    }
    static constexpr int32_t kSampleWeight = 4;
    // The 25 samples weigh 100 in all against 96, so the blend comes out slightly brighter: an
    // even 120 becomes 12000 / 96 = 125.
    static constexpr int32_t kDivisor = 96;
    for (int32_t dx = 0; dx < width; ++dx) {
        for (int32_t dz = 0; dz < depth; ++dz) {
            const int32_t x = from.x + dx;
            const int32_t z = from.z + dz;
            int32_t red = 0;
            int32_t green = 0;
            int32_t blue = 0;
            for (int32_t j = 0; j < 5; ++j) {
                for (int32_t i = 0; i < 5; ++i) {
                    // The grid starts 8 before the box, so i = 0..4 samples x - 8, x - 4, x, x + 4
                    // and x + 8; j does the same for z.
                    const size_t cell = static_cast<size_t>((dx + 4 * i) * kGrid + dz + 4 * j);
                    int32_t colour = colours[cell];
                    if (colour == kVaries) {
                        colour = biomes[cell]->getGrassColor(TilePos(wrap(x, i - 2), from.y, wrap(z, j - 2)));
                    }
                    red += (colour >> 16 & 0xFF) * kSampleWeight;
                    green += (colour >> 8 & 0xFF) * kSampleWeight;
                    blue += (colour & 0xFF) * kSampleWeight;
                }
            }
            const int32_t blended =
                (red / kDivisor & 0xFF) << 16 | (green / kDivisor & 0xFF) << 8 | (blue / kDivisor & 0xFF);
            const TilePos pos(x, from.y, z);
            const float n =
                noise.getValue(static_cast<float>(x), static_cast<float>(from.y), static_cast<float>(z));
            const int32_t shift = tintShift(n, random._genRandInt32());
            source.setGrassColor(shiftChannels(blended, shift), pos);
        }
    }
}
