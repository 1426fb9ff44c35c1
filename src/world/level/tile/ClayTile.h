#pragma once

#include "world/level/tile/Tile.h"

// Clay (id 82); it breaks into four clay balls.
class ClayTile : public Tile {
public:
    static constexpr int kClayBall = 337;

    ClayTile(int id, const std::string& textureName, const Material& material);

    int getResource(Random& random, int data, int bonus) const override;
    int getResourceCount(Random& random, int data, int bonus) const override;
};
