#pragma once

#include "client/gui/screens/Screen.h"

// The classic play screen: the lists of worlds, local-network games,
// external servers and friends' games, one row each; or, on its hosted
// side, the hosted servers.
//
// Stand-in until the play screen exists: the side it shows and the flag its
// rows set.
class PlayScreen : public Screen {
public:
    explicit PlayScreen(bool hostedServers = false) : hostedServers(hostedServers) {}

    bool hostedServers;
    // Asks for the rows to be made again (an external server was removed).
    bool rebuildList = false;
};
