#pragma once

#include "world/entity/item/Minecart.h"

class TileSource;

// The minecart a player rides.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives.
class MinecartRideable : public Minecart {
public:
    explicit MinecartRideable(TileSource& region) : Minecart(region) {}
};
