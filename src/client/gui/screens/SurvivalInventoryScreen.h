#pragma once

#include "client/gui/screens/Screen.h"

#include <cstdint>

// The survival inventory with its crafting page; `kind` 0 and 1 craft on a 2 by 2 grid, 2 on the crafting
// table's 3 by 3, 3 makes stone results only.
//
// Stand-in until the survival inventory exists: the kind it was opened with.
class SurvivalInventoryScreen : public Screen {
public:
    explicit SurvivalInventoryScreen(int32_t kind) : kind(kind) {}

    int32_t kind;
};
