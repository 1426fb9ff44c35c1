#pragma once

#include "client/gui/screens/Screen.h"

// The classic play screen: the lists of worlds, local-network games,
// external servers and friends' games, one row each.
//
// Stand-in until the play screen exists: the flag its rows set.
class PlayScreen : public Screen {
public:
    // Asks for the rows to be made again (an external server was removed).
    bool rebuildList = false;
};
