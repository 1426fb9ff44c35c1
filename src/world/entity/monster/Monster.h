#pragma once

#include "world/entity/PathfinderMob.h"

#include <cstdint>

class TileSource;

// A hostile mob that walks: the base of the monsters but the ghast. It
// spawns only in the dark, despawns in light, in water or (spawned by
// night) at daybreak, hits with its "generic.attackDamage" (2 unless the
// kind says otherwise), turns on whoever hurts it and gives 5 experience
// plus some for its armour after a player's hit.
//
// The natural spawner's "SpawnedByNight" mark is Mob::spawnedOnSurface.
//
// Used by the thread that ticks its level.
class Monster : public PathfinderMob {
public:
    explicit Monster(TileSource& region);

    // Entity operations.
    bool isSpawnedByNight() const override { return spawnedOnSurface; }
    // Mob::hurt; a taken hit makes the attacker the attack target, unless it
    // is the monster, its vehicle or a fellow rider.
    bool hurt(const EntityDamageSource& source, int32_t damage) override;
    void readAdditionalSaveData(const CompoundTag& tag) override;
    void addAdditionalSaveData(CompoundTag& tag) override;

    // Mob operations.
    // The equipment, the rare drop after a player's hit, then the loot.
    void dropAllDeathLoot(int32_t looting) override;
    // Bright light makes it idle twice as fast.
    void aiStep() override;
    bool checkSpawnRules() override;
    // Light above 8, daytime for one spawned by night, or water; the
    // Persistent flag does not count.
    bool shouldDespawn() const override;
    bool doHurtTarget(Entity& target) override;
    int32_t getExperienceReward() const override;
    void registerAttributes() override;

    // PathfinderMob operations.
    // Darker places score higher: 0.5 less the brightness ramp there.
    float rateTargetPosition(const TilePos& pos) override;
    // The nearest attackable player within 16 that it sees and that is not
    // invulnerable.
    Entity* findAttackTarget() override;

    // The spawn-light rule: stored sky light above a draw of 0 to 31 fails;
    // then the light (as in a thunderstorm when one is on) must be below 8.
    virtual bool isSpawnLightLow();
};
