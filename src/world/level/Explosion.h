#pragma once

#include "Core/Math/TilePos.h"
#include "util/Random.h"

#include <unordered_set>

class Entity;
class TileSource;

// One explosion: the tiles that 1352 rays from the centre break, the damage
// and push of the entities around it, then its sound, particles, drops and
// fires. Lives for one Level::explode call (or one explode packet on a
// client); nothing of it is kept.
//
// Main (user-interface) thread only.
class Explosion {
public:
    // fire off, nothing to blow; random seeded from the clock.
    Explosion(TileSource& region, Entity* source, float x, float y, float z, float power);

    // Fills toBlow and hurts and pushes the entities within twice the power.
    void explode();
    // The sound and the big particle, then per tile of toBlow its particles,
    // its drops and behaviour (host only) and air; then the fires.
    void finalizeExplosion();

    float x;
    float y;
    float z;
    float power;
    // Its iteration order is the order of processing and of the packet.
    std::unordered_set<TilePos> toBlow;
    bool fire = false;
    // The exploding entity; may be null. Not owned.
    Entity* source;
    // Not owned.
    TileSource* region;
    Random random;

private:
    void _hurtEntities();
};
