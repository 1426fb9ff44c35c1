#pragma once

#include "world/entity/Entity.h"

class TileSource;

// A thrown projectile: eggs, snowballs and potions.
//
// Stand-in until the creatures and other entities exist: the base of kinds the entity factory makes.
class Throwable : public Entity {
public:
    explicit Throwable(TileSource& region) : Entity(region, false) {}
};
