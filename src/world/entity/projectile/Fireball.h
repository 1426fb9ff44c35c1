#pragma once

#include "world/entity/Entity.h"

class TileSource;

// A fireball: the base of the large and the small one.
//
// Stand-in until the creatures and other entities exist: the base of kinds the entity factory makes.
class Fireball : public Entity {
public:
    explicit Fireball(TileSource& region) : Entity(region, false) {}
};
