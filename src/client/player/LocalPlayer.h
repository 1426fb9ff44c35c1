#pragma once

#include "world/entity/player/Player.h"

// Stand-in for the client's local player until the client core is built:
// the player of this device.
class LocalPlayer : public Player {
public:
    using Player::Player;
    bool isLocalPlayer() const override { return true; }
};
