#pragma once

#include <cstdint>

// The particles the world asks its listeners for.
enum class ParticleType : int32_t {
    Bubble = 1,
    Smoke = 3,
    Explode = 4,
    Flame = 5,
    RedDust = 8,
    HugeExplosion = 11,
    HugeExplosionSeed = 12,
    // Data: the tile as id + data * 256.
    Terrain = 15,
    Splash = 18,
};
