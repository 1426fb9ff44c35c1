#pragma once

#include "world/entity/Mob.h"

class TileSource;

// A hostile mob that walks: the base of the monsters but the ghast.
//
// Stand-in until the creatures and other entities exist: the base of kinds the entity factory makes.
class Monster : public Mob {
public:
    explicit Monster(TileSource& region) : Mob(region) {}
};
