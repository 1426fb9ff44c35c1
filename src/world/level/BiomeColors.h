#pragma once

#include "Core/Math/TilePos.h"

class OctaveSimplexNoise;
class Random;
class TileSource;

// The per-column grass tints of chunks: the blended grass colour of the
// surrounding biomes, shifted a little by noise and chance, so that biome
// borders fade and large meadows are not flat.
//
// Threads: the thread that owns the source (a decorating worker); the noise
// is shared read-only.
class BiomeColors {
public:
    // Stores a tint into every column of the box from..to (x and z; the
    // upper bounds excluded) at height from.y, drawing one value of `random`
    // per column, x outer and z inner.
    static void updateGrassColors(const TilePos& from, const TilePos& to, TileSource& source, Random& random);

    // The process-wide tint noise: 5 octaves, seed 89328. Made during static
    // initialisation.
    static const OctaveSimplexNoise& grassNoise();
    // (random AND 7) - int((floor(noise) - 30) * -0.5) - 4: the amount the
    // three channels of a column's colour are moved by.
    static int32_t tintShift(float noise, uint32_t random);
    // Adds `shift` to the red, green and blue bytes of 0xRRGGBB, each
    // wrapping modulo 256.
    static int32_t shiftChannels(int32_t rgb, int32_t shift);
};
