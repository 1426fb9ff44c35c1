#pragma once

#include "support/FeatureWorld.h"
#include "util/Random.h"
#include "world/level/ChunkPos.h"
#include "world/level/biome/Biome.h"
#include "world/level/levelgen/synth/OctaveSimplexNoise.h"

#include <cstdint>

// Flat grassy ground (grass at y 63 over dirt and stone) in the 3 x 3
// generated chunks around the one whose lowest corner is `origin`, for a
// biome to decorate that chunk as a post-process would.
class GroundAround {
public:
    explicit GroundAround(const TilePos& origin) : world(0), origin(origin) {
        const ChunkPos centre(origin);
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dz = -1; dz <= 1; ++dz) {
                if (centre.x + dx != 0 || centre.z + dz != 0) {
                    world.world.chunks.addChunk(ChunkPos(centre.x + dx, centre.z + dz),
                                                ChunkState::Generated);
                }
            }
        }
        world.ground(63, 2);
        world.snapshot();
    }

    // The biome's decoration of the chunk with a generator of `seed`.
    void decorate(const Biome& biome, bool limited, uint32_t seed) {
        Random random(seed);
        biome.decorate(*world.region, random, origin, limited, 3.4028235e38f);
    }

    // A chunk origin whose plains noise A lies below -0.8 (a meadow), or not.
    static TilePos plainsChunk(bool meadow) {
        const Biome& plains = *Biome::plains;
        for (int32_t i = 0;; ++i) {
            const TilePos origin(i * 16 * 7, 0, -i * 16 * 3);
            const float n = plains.noiseA->getValue(static_cast<float>(origin.x + 8) * 0.005f,
                                                    static_cast<float>(origin.z + 8) * 0.005f);
            if ((n < -0.8f) == meadow) {
                return origin;
            }
        }
    }

    FeatureWorld world;
    TilePos origin;
};
