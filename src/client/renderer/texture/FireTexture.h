#pragma once

#include "client/renderer/texture/TickingTexture.h"
#include "util/Random.h"

#include <array>

// Fire: flames rising from a random bottom row through a 16 x 20 grid.
class FireTexture : public TickingTexture {
public:
    // The rectangle of the fire tile's texture; seeded from the clock.
    FireTexture();
    explicit FireTexture(uint32_t seed);

    void tick() override;

    Random random;
    // 20 rows of 16 cells.
    std::array<float, 320> current{};
    std::array<float, 320> next{};
};
