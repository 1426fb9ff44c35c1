#pragma once

#include "Core/Math/TilePos.h"
#include "client/gui/screens/Screen.h"

class Player;

// An anvil's input, material and result cells with the name field.
//
// Stand-in until the anvil screen exists: the player and the anvil's position.
class AnvilScreen : public Screen {
public:
    AnvilScreen(Player& player, const TilePos& position) : player(player), position(position) {}

    Player& player;
    TilePos position;
};
