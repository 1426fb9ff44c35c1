#pragma once

#include "world/entity/ai/goal/HurtByTargetGoal.h"
#include "world/entity/ai/goal/NearestAttackableTargetGoal.h"
#include "world/entity/monster/Zombie.h"

#include <cstdint>
#include <string>

class TileSource;

// The neutral zombie of the nether: fire immune, armed with a gold sword.
// It leaves players alone until one hurts it or a pig zombie near it; then
// every pig zombie within 12 blocks turns angry at the attacker, growls
// after a short random delay and hunts players. Anger is never counted
// down. Spawns in any light.
//
// Used by the thread that ticks its level.
class PigZombie : public Zombie {
public:
    static constexpr EntityType kType = 0x10B24;
    static constexpr int32_t kAlertRange = 12;

    // The revenge goal that also alerts the pig zombies it rallies.
    class PigZombieHurtByOtherGoal : public HurtByTargetGoal {
    public:
        explicit PigZombieHurtByOtherGoal(PigZombie& pigZombie);
        void alertOther(Mob& ally, Mob* attacker) override;
    };

    // Players, only while angry.
    class PigZombieAngerTargetGoal : public NearestAttackableTargetGoal {
    public:
        explicit PigZombieAngerTargetGoal(PigZombie& pigZombie);
        bool canUse() override;

    private:
        PigZombie& pigZombie;
    };

    explicit PigZombie(TileSource& region);

    // Entity operations.
    // Counts down to the growl.
    void tick() override;
    // An attacker angers every other pig zombie within 12.
    bool hurt(const EntityDamageSource& source, int32_t damage) override;
    EntityType getEntityTypeId() const override { return kType; }
    void readAdditionalSaveData(const CompoundTag& tag) override;
    void addAdditionalSaveData(CompoundTag& tag) override;

    // Mob operations.
    // HumanoidMonster::postInit, then its own target goals.
    void postInit() override;
    const std::string& getTexture() const override;
    // Not on peaceful, not in another entity or a collision box; no light
    // rule.
    bool checkSpawnRules() override;
    int32_t getDeathLoot() const override { return 0; }
    void dropDeathLoot(int32_t looting) override;
    // A gold ingot.
    void dropRareDeathLoot() override;
    const char* getAmbientSound() const override { return "mob.zombiepig.zpig"; }
    const char* getHurtSound() const override { return "mob.zombiepig.zpighurt"; }
    const char* getDeathSound() const override { return "mob.zombiepig.zpigdeath"; }
    int32_t getExperienceReward() const override;
    void registerAttributes() override;

    // HumanoidMonster operations.
    // Random armour, a gold sword, then enchanting.
    void equipForSpawn() override;

    // Targets the attacker and turns angry, to growl 0 to 39 ticks later.
    void alert(Entity& attacker);
    bool isAngry() const { return anger > 0; }

    // Angry while above 0.
    int32_t anger = 0;
    // Ticks until the growl.
    int32_t angrySoundDelay = 0;
};
