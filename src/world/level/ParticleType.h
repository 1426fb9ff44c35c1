#pragma once

#include <cstdint>

// The particles the world asks its listeners for.
enum class ParticleType : int32_t {
    Bubble = 1,
    Smoke = 3,
    Explode = 4,
    Flame = 5,
    Lava = 6,
    RedDust = 8,
    HugeExplosion = 11,
    HugeExplosionSeed = 12,
    Heart = 14,
    // Data: the tile as id + data * 256.
    Terrain = 15,
    // The motes that hang over mycelium.
    SuspendedTown = 16,
    Portal = 17,
    Splash = 18,
    DripWater = 20,
    DripLava = 21,
    // Data: the dust's colour as 0xAARRGGBB.
    FallingDust = 22,
    // A mob's effect particles, plain and ambient; the direction carries
    // the colour.
    Effect = 23,
    AmbientEffect = 24,
    // A squid's ink cloud.
    Ink = 26,
    // A raindrop hitting the ground.
    RainSplash = 28,
};
