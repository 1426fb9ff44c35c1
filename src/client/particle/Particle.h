#pragma once

#include "world/entity/Entity.h"
#include "world/level/ParticleType.h"

// A client-side particle: an entity of its region that no level lists.
//
// Stand-in until the particle classes exist: the type and the entity's
// position and motion.
class Particle : public Entity {
public:
    static constexpr EntityType kType = 91;

    Particle(TileSource& region, ParticleType type) : Entity(region, true), type(type) {}

    EntityType getEntityTypeId() const override { return kType; }

    ParticleType type;
};
