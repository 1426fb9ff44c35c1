#pragma once

#include "world/entity/Entity.h"

class TileSource;

// A minecart: every kind of cart carries the rideable cart's type.
//
// Stand-in until the creatures and other entities exist: the kind the entity factory makes, with the values
// its construction gives.
class Minecart : public Entity {
public:
    static constexpr EntityType kType = 0x54;

    explicit Minecart(TileSource& region) : Entity(region, false) { _initMovementTracking(); }

    EntityType getEntityTypeId() const override { return kType; }

    // The point of the track for the position; false off the rails. The
    // stand-in finds no rail.
    bool getPos(Vec3&, float, float, float) { return false; }
    // The point `offset` along the track from the position; false when
    // there is none.
    bool getPosOffs(Vec3&, float, float, float, float) { return false; }

    // Synchronised: hurt time, hurt direction, damage.
    static constexpr uint8_t kDataHurtTime = 17;
    static constexpr uint8_t kDataHurtDir = 18;
    static constexpr uint8_t kDataDamage = 19;
};
