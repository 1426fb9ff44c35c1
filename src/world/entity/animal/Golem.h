#pragma once

#include "world/entity/PathfinderMob.h"

#include <cstdint>

class TileSource;

// The base of the iron and snow golems: they take no fall damage, are never
// removed for being far from players and make no ambient sound.
class Golem : public PathfinderMob {
public:
    explicit Golem(TileSource& region) : PathfinderMob(region) {}

    void causeFallDamage(float) override {}
    int32_t getAmbientSoundInterval() const override { return 120; }
    bool removeWhenFarAway() const override { return false; }
    const char* getAmbientSound() const override { return "none"; }
    // The equipment, then the kind's own loot.
    void dropAllDeathLoot(int32_t looting) override {
        dropEquipment(looting);
        dropDeathLoot(looting);
    }
};
