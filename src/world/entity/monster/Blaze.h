#pragma once

#include "world/entity/monster/Monster.h"

#include <cstdint>

class TileSource;

// The fire monster of the fortresses. It runs the older AI step rather than
// goals: it rises toward a target's eye height, strikes in melee below 2
// and, within 30, fires bursts of three small fireballs (a 60-tick charge,
// 6 ticks between shots, then a 100-tick pause) while it sees the target.
// Fire-immune and always fully lit; water and rain hurt it; it takes no
// fall damage.
//
// Synchronised byte 16 bit 0: charged, shown as burning. Used by the thread
// that ticks its level.
class Blaze : public Monster {
public:
    static constexpr EntityType kType = 0xB2B;
    static constexpr uint8_t kDataFlags = 16;
    static constexpr uint16_t kEventShoot = 1009;
    static constexpr float kShootRange = 30.0f;
    static constexpr float kMeleeRange = 2.0f;

    explicit Blaze(TileSource& region);

    // Entity operations.
    float getBrightness(float) override { return 1.0f; }
    // The charged flag.
    bool isOnFire() const override;
    EntityType getEntityTypeId() const override { return kType; }
    void causeFallDamage(float) override {}

    // Mob operations.
    void aiStep() override;
    int32_t getDeathLoot() const override;
    // A draw mod (looting + 2) blaze rods.
    void dropDeathLoot(int32_t looting) override;
    const char* getAmbientSound() const override { return "mob.blaze.breathe"; }
    const char* getHurtSound() const override { return "mob.blaze.hit"; }
    const char* getDeathSound() const override { return "mob.blaze.death"; }
    // 10 after a recent player's hit.
    int32_t getExperienceReward() const override { return lastHurtByPlayerTime > 0 ? 10 : 0; }
    bool usesGoalAi() const override { return false; }
    void registerAttributes() override;

    // PathfinderMob operations.
    // Melee when close, else the fireball burst within 30 (see the .cpp).
    void checkHurtTarget(Entity& target, float distance) override;

    // Monster operations.
    bool isSpawnLightLow() override { return true; }

    void setCharged(bool value);

    // How far above its eyes a target's eyes may be before it rises.
    float allowedHeightOffset = 0.5f;
    int32_t nextHeightOffsetChangeTick = 0;
    // The position in the burst.
    int32_t attackStep = 0;
};
