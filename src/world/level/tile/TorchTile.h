#pragma once

#include "world/level/tile/Tile.h"

// The torch (id 50). The data is its attachment: 1 to 4 a side, 5 the tile
// below.
class TorchTile : public Tile {
public:
    explicit TorchTile(const std::string& textureName);

    int extraValueA() const override;
};
