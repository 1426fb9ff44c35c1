#pragma once

#include "world/entity/item/Minecart.h"

class TileSource;

// The cart that one player or mob rides.
class MinecartRideable : public Minecart {
public:
    using Minecart::Minecart;

    int32_t getType() const override { return 0; }
    // True when the player rides it already; false when someone else does;
    // else the host seats the player.
    bool interactWith(Player& player) override;
};
