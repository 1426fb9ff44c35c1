#pragma once

#include "game/GameMode.h"

// The game mode made for every game type but creative (1). It behaves as
// GameMode does: what a player may do follows the player's own game type.
class SurvivalMode : public GameMode {
public:
    using GameMode::GameMode;
};
