#pragma once

#include "client/gui/screens/Screen.h"

class Player;
class TileEntity;

// A brewing stand's ingredient and bottle cells beside the player's inventory.
//
// Stand-in until the brewing stand screen and its tile entity exist: the player and the stand.
class BrewingStandScreen : public Screen {
public:
    BrewingStandScreen(Player& player, TileEntity& stand) : player(player), stand(stand) {}

    Player& player;
    TileEntity& stand;
};
