#pragma once

#include "world/entity/animal/Golem.h"

#include <cstdint>

class Goal;
class TileSource;

// The player-built guard that throws snowballs at monsters within 6 blocks,
// leaves top snow where the biome is cool and melts in water, rain and hot
// biomes.
//
// Used by the thread that ticks its level.
class SnowGolem : public Golem {
public:
    static constexpr EntityType kType = 0x315;
    static constexpr int32_t kSnowball = 332;
    // Out of world: what water, rain and heat deal.
    static constexpr int32_t kCauseMelt = 12;

    explicit SnowGolem(TileSource& region);

    EntityType getEntityTypeId() const override { return kType; }

    // Mob operations.
    // After the mob's step: melting, then the snow trail.
    void aiStep() override;
    int32_t getDeathLoot() const override { return kSnowball; }
    // 0 to 15 snowballs, whatever the looting.
    void dropDeathLoot(int32_t looting) override;
    const char* getHurtSound() const override { return "none"; }
    const char* getDeathSound() const override { return "none"; }
    void registerAttributes() override;

    // Its snowball-throwing goal in its goal list (not owned); the renderer
    // lights the pumpkin while it can go on.
    Goal* rangedAttackGoal = nullptr;
};
