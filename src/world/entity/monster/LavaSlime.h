#pragma once

#include "world/entity/monster/Slime.h"

#include <cstdint>
#include <memory>

class TileSource;

// The magma cube: a slime of the nether immune to fire, lava and falls,
// that always hurts what it touches (size + 2), wears 3 armour per size,
// jumps higher and less often and drops magma cream.
//
// Used by the thread that ticks its level.
class LavaSlime : public Slime {
public:
    static constexpr EntityType kType = 0xB2A;
    static constexpr int32_t kRendererId = 16;
    static constexpr int32_t kMagmaCreamId = 378;
    static constexpr int32_t kFlameParticle = 5;

    explicit LavaSlime(TileSource& region);

    // Entity operations.
    bool isInLava() override { return false; }
    float getBrightness(float) override { return 1.0f; }
    bool isOnFire() const override { return false; }
    EntityType getEntityTypeId() const override { return kType; }
    void causeFallDamage(float) override {}

    // Mob operations.
    // Not on peaceful, and only where its box is free of entities, tiles
    // and liquid; in any light.
    bool checkSpawnRules() override;
    int32_t getArmorValue() const override { return 3 * getSlimeSize(); }
    int32_t getDeathLoot() const override { return kMagmaCreamId; }
    // Size 2 and up: (r mod 4) - 2 plus up to looting pieces.
    void dropDeathLoot(int32_t looting) override;
    void jumpFromGround() override;
    void registerAttributes() override;

    // Slime operations.
    void setSlimeSize(int32_t size) override;
    int32_t getJumpDelay() override;
    const char* getSquishSound() const override;
    bool canDamagePlayer() const override { return true; }
    void decreaseSquish() override { targetSquish *= 0.9f; }
    std::unique_ptr<Slime> createChild(int32_t index) override;
};
