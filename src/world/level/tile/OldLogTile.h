#pragma once

#include "world/level/tile/LogTile.h"

// The oak, spruce, birch and jungle log (id 17).
class OldLogTile : public LogTile {
public:
    OldLogTile();

    // "log.<wood>.name"; "oak" when aux bit 2 is set.
    std::string getName(const ItemInstance* stack) const override;
    using Tile::getName;
};
