#pragma once

#include "world/entity/Mob.h"

class TileSource;

// A squid.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives.
class Squid : public Mob {
public:
    static constexpr EntityType kType = 0x2711;

    explicit Squid(TileSource& region) : Mob(region) {}

    EntityType getEntityTypeId() const override { return kType; }

    // Drawn by the renderer: body pitch and roll in degrees and the spread
    // of the tentacles in radians, with last tick's values.
    float xBodyRot = 0.0f;
    float xBodyRotO = 0.0f;
    float zBodyRot = 0.0f;
    float zBodyRotO = 0.0f;
    float tentacleAngle = 0.0f;
    float oldTentacleAngle = 0.0f;
};
