#pragma once

#include "world/entity/animal/Animal.h"

class TileSource;

// An animal a player can tame and order to sit.
//
// Stand-in until the creatures and other entities exist: the base of kinds the entity factory makes.
class TamableAnimal : public Animal {
public:
    explicit TamableAnimal(TileSource& region) : Animal(region) {}
};
