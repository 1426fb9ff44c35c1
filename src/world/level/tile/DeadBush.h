#pragma once

#include "world/level/tile/BushTile.h"

// The dead bush (id 32).
class DeadBush : public BushTile {
public:
    DeadBush();
};
