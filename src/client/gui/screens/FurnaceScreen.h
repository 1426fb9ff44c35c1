#pragma once

#include "client/gui/screens/Screen.h"

class Player;
class TileEntity;

// A furnace's input, fuel and result cells beside the player's inventory.
//
// Stand-in until the furnace screen and its tile entity exist: the player and the furnace.
class FurnaceScreen : public Screen {
public:
    FurnaceScreen(Player& player, TileEntity& furnace) : player(player), furnace(furnace) {}

    Player& player;
    TileEntity& furnace;
};
