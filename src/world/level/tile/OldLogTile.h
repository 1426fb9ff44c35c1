#pragma once

#include "world/level/tile/LogTile.h"

// The oak, spruce, birch and jungle log (id 17).
class OldLogTile : public LogTile {
public:
    OldLogTile();
};
