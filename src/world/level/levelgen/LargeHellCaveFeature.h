#pragma once

#include "world/level/levelgen/CaveTunnel.h"
#include "world/level/levelgen/LargeFeature.h"

// The nether's caves: rarer, wider, flatter tunnels through netherrack, with
// trigonometry from the shared sine table and distances in double precision;
// they stop at lava and leave nothing behind but air.
//
// Threads: each generating thread owns one.
class LargeHellCaveFeature : public LargeFeature {
public:
    // The visits of LargeFeature; their tunnels are walked after the last.
    void apply(ChunkSource& source, LevelChunk& chunk, BiomeSource& biomes, Random& random) override;
    void addFeature(LevelChunk& chunk, BiomeSource& biomes, Random& random, int32_t x, int32_t z) override;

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
