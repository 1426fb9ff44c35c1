#pragma once

#include "world/level/levelgen/CaveTunnel.h"
#include "world/level/levelgen/LargeFeature.h"

// The overworld's caves: about one visited chunk in fifteen starts a few
// caves, each a winding tunnel (often after a round room) that may split in
// two; tunnels carve stone, dirt, grass, clays, sandstone, mycelium, podzol
// and unsupported sand, leave lava below y 10, prop up sand with sandstone
// and stop at water.
//
// Threads: each generating thread owns one.
class LargeCaveFeature : public LargeFeature {
public:
    // The visits of LargeFeature; their tunnels are walked after the last.
    void apply(ChunkSource& source, LevelChunk& chunk, BiomeSource& biomes, Random& random) override;
    void addFeature(LevelChunk& chunk, BiomeSource& biomes, Random& random, int32_t x, int32_t z) override;

    // One tunnel from `pos` (x, y, z), its steps drawn from a generator
    // seeded by `random`. step -1 makes a single step (a room); count 0
    // or less draws the length.
    void addTunnel(Random& random, LevelChunk& chunk, float x, float y, float z, float thickness, float yaw,
                   float pitch, int32_t step, int32_t count, float yScale);
    void addRoom(Random& random, LevelChunk& chunk, float x, float y, float z);

protected:
    // The tunnels gathered so far; a visit draws from its generator alone.
    int64_t _startsAdded() const override {
        return pending.gathering ? static_cast<int64_t>(pending.size()) : -1;
    }

private:
    CaveTunnel::Pending pending;
};
