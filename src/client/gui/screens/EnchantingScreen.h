#pragma once

#include "client/gui/screens/Screen.h"

class Player;
class TileEntity;

// An enchanting table's item and lapis cells and its three offers.
//
// Stand-in until the enchanting screen and its tile entity exist: the player and the table.
class EnchantingScreen : public Screen {
public:
    EnchantingScreen(Player& player, TileEntity& table) : player(player), table(table) {}

    Player& player;
    TileEntity& table;
};
