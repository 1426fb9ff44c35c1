#pragma once

#include "world/level/tile/LogTile.h"

// The acacia and dark oak log (id 162).
class NewLogTile : public LogTile {
public:
    NewLogTile();
};
