#pragma once

#include "world/entity/FlyingMob.h"
#include "world/entity/TempEPtr.h"

#include <cstdint>

class Player;
class TileSource;

// The floating monster of the nether: a flying mob, not a walking monster.
// It drifts to random points within 16 when the way is clear, faces the
// nearest player within 64 and, after 20 ticks of seeing it, spits a large
// fireball of its own explosion power ("ExplosionPower"); each shot starts
// the charge over at -40. It goes on peaceful difficulty, and a fireball a
// player sent back at it kills it.
//
// Synchronised byte 16: charging (the charge above 10), which picks the
// shooting texture. Used by the thread that ticks its level.
class Ghast : public FlyingMob {
public:
    static constexpr EntityType kType = 0xB29;
    static constexpr uint8_t kDataCharging = 16;
    static constexpr uint16_t kEventCharge = 1007;
    static constexpr uint16_t kEventShoot = 1008;
    // The telemetry value of a ghast killed by a returned fireball.
    static constexpr int32_t kTelemetryReturnedFireball = 37;
    static constexpr int32_t kReturnedFireballDamage = 1000;

    explicit Ghast(TileSource& region);

    // Entity operations.
    // A player's returned large fireball deals 1000 and is reported.
    bool hurt(const EntityDamageSource& source, int32_t damage) override;
    EntityType getEntityTypeId() const override { return kType; }
    void causeFallDamage(float) override {}
    void readAdditionalSaveData(const CompoundTag& tag) override;
    void addAdditionalSaveData(CompoundTag& tag) override;

    // Mob operations.
    bool onLadder() override { return false; }
    const std::string& getTexture() const override;
    // One in 20, then the mob rule, and not on peaceful.
    bool checkSpawnRules() override;
    int32_t getDeathLoot() const override;
    // Tears, then gunpowder.
    void dropDeathLoot(int32_t looting) override;
    // Drift, aim and charge in place of goals (see the .cpp).
    void newServerAiStep() override;
    float getSoundVolume() const override { return 10.0f; }
    const char* getAmbientSound() const override { return "mob.ghast.moan"; }
    const char* getHurtSound() const override { return "mob.ghast.scream"; }
    const char* getDeathSound() const override { return "mob.ghast.death"; }
    // The monsters' rule: 5 after a recent player's hit, more for armour.
    int32_t getExperienceReward() const override;
    void registerAttributes() override;

    // No tile box lies on the way to the target point, stepped `distance`
    // times.
    bool canReach(float distance);

    TempEPtr<Player> targetPlayer;
    // Ticks until the next drift impulse.
    int32_t floatDuration = 0;
    Vec3 targetPoint;
    int32_t retargetTime = 0;
    // The charge of the previous AI step, for the animation.
    int32_t oCharge = 0;
    int32_t charge = 0;
    int32_t explosionPower = 1;
};
