#pragma once

#include "world/entity/Mob.h"

class Goal;
class TileSource;

// A snow golem.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives.
class SnowGolem : public Mob {
public:
    static constexpr EntityType kType = 0x315;

    explicit SnowGolem(TileSource& region) : Mob(region) {}

    EntityType getEntityTypeId() const override { return kType; }

    // Its snowball-throwing goal in its goal list (not owned); the renderer
    // lights the pumpkin while it can go on.
    Goal* rangedAttackGoal = nullptr;
};
