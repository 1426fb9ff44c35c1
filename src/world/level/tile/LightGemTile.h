#pragma once

#include "world/level/tile/Tile.h"

// Glowstone (id 89); it breaks into glowstone dust.
class LightGemTile : public Tile {
public:
    static constexpr int kGlowstoneDust = 348;

    LightGemTile(int id, const std::string& textureName, const Material& material);

    int getResource(Random& random, int data, int bonus) const override;
    // 2 to 4 dust: min(next % (bonus + 3) + 2, 4), unsigned; 2 when the
    // modulus is 0.
    int getResourceCount(Random& random, int data, int bonus) const override;
};
