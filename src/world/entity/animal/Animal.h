#pragma once

#include "world/entity/AgableMob.h"

class TileSource;

// A creature that breeds: the base of the farm animals and the tamable kinds.
//
// Stand-in until the creatures and other entities exist: the base of kinds the entity factory makes.
class Animal : public AgableMob {
public:
    explicit Animal(TileSource& region) : AgableMob(region) {}
};
