#pragma once

#include "world/entity/Entity.h"

#include <cstdint>

class TileSource;
struct Vec3;

// Experience dropped as an orb.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives; no orb is made yet.
class ExperienceOrb : public Entity {
public:
    static constexpr EntityType kType = 0x45;

    explicit ExperienceOrb(TileSource& region) : Entity(region, false) { makeStepSound = false; }

    EntityType getEntityTypeId() const override { return kType; }

    // Host: the amount split into orbs added to the level.
    static void spawnOrbs(TileSource& region, const Vec3& pos, int32_t amount);
};
