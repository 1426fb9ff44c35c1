#pragma once

#include "client/gui/screens/Screen.h"

// The in-game pause menu: back to the game, options and quit.
//
// Stand-in until the pause screen exists: a classic screen that shows nothing.
class PauseScreen : public Screen {
public:
};
