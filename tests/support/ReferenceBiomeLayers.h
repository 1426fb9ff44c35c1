#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// A second, deliberately plain port of the biome layer stack, for checking
// the real one: every layer computes each cell on its own from its parent's
// cells by world position, in freshly allocated grids, from its own tables
// of the biomes' kinds, temperature categories and snow. Slow; tests only.
class ReferenceBiomeLayers {
public:
    // The stack for a world seed (already widened as the caller wants) and
    // a generator type.
    ReferenceBiomeLayers(uint64_t worldSeed, int32_t generatorType);
    ~ReferenceBiomeLayers();

    // Row by row, cell (i, j) at j * width + i.
    std::vector<int32_t> columns(int32_t x, int32_t z, int32_t width, int32_t height);
    std::vector<int32_t> quarters(int32_t x, int32_t z, int32_t width, int32_t height);

    // The bottom layer alone (constant 1) seeded with a world seed.
    static std::vector<int32_t> islands(uint64_t worldSeed, int32_t x, int32_t z, int32_t width,
                                        int32_t height);
    // The base seed of a layer constant.
    static uint64_t baseSeed(int32_t constant);

    struct Node;

private:
    std::shared_ptr<Node> quarter;
    std::shared_ptr<Node> column;
};
