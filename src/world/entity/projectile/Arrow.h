#pragma once

#include "world/entity/Entity.h"
#include "world/entity/Mob.h"

class TileSource;

// An arrow.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives.
class Arrow : public Entity {
public:
    static constexpr EntityType kType = 0x50;

    explicit Arrow(TileSource& region) : Entity(region, false) {}
    // Shot by `shooter` at `target` (stand-in: placed at the shooter, not aimed).
    Arrow(Mob& shooter, Mob&, float, float) : Entity(*shooter.region, false) { setPos(shooter.pos); }

    EntityType getEntityTypeId() const override { return kType; }

    // A full draw's arrow: it deals extra damage and trails particles.
    bool critical = false;
};
