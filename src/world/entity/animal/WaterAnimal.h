#pragma once

#include "world/entity/AgableMob.h"

#include <cstdint>

class TileSource;

// A creature that breathes in water: out of it, it loses one air a tick
// and at -20 takes 2 suffocation damage (on the host) and starts over.
// It spawns only where no solid-bodied entity stands.
//
// Used by the thread that ticks its level.
class WaterAnimal : public AgableMob {
public:
    explicit WaterAnimal(TileSource& region);

    // Entity operations.
    void tick() override;

    // Mob operations.
    int32_t getAmbientSoundInterval() const override { return 120; }
    // No other solid-bodied entity in its box.
    bool checkSpawnRules() override;
    void registerAttributes() override;
};
