#pragma once

#include "world/entity/player/Player.h"

// The player this client controls.
//
// Stand-in until the client core exists: a player that knows it is the
// local one.
class LocalPlayer : public Player {
public:
    explicit LocalPlayer(Level& level) : Player(level) {}

    bool isLocalPlayer() const override { return true; }
};
