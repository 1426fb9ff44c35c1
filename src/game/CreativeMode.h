#pragma once

#include "game/GameMode.h"

// The game mode made for the creative game type (1). It behaves as GameMode
// does: what a player may do follows the player's own game type.
class CreativeMode : public GameMode {
public:
    using GameMode::GameMode;
};
