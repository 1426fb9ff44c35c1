#pragma once

#include "client/gui/screens/Screen.h"

class Container;
class Player;

// The two panes of a chest: the player's inventory and the container.
//
// Stand-in until the chest screen exists: the player and the container.
class ChestScreen : public Screen {
public:
    ChestScreen(Player& player, Container& container) : player(player), container(container) {}

    Player& player;
    Container& container;
};
