#pragma once

#include "world/level/tile/LogTile.h"

// The acacia and dark oak log (id 162).
class NewLogTile : public LogTile {
public:
    NewLogTile();

    // "log.<wood>.name"; "acacia" for aux & 7 above 1.
    std::string getName(const ItemInstance* stack) const override;
    using Tile::getName;
};
