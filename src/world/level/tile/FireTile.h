#pragma once

#include "world/level/tile/Tile.h"

#include <array>

// Fire (id 51); the data is its age 0-15. Built after every other tile: its
// odds tables name them.
class FireTile : public Tile {
public:
    // How readily an air position next to the tile of that id catches fire
    // (0 never).
    std::array<int32_t, kTileCount> flameOdds{};
    // How readily the tile of that id is burnt away by fire next to it.
    std::array<int32_t, kTileCount> burnOdds{};
    // The fixed unit box getAABB answers.
    AABB fireBox{0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f};

    explicit FireTile(const std::string& textureName);
};
