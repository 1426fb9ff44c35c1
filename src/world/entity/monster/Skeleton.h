#pragma once

#include "world/entity/monster/HumanoidMonster.h"

#include <cstdint>
#include <string>

class TileSource;

// The undead archer: shoots arrows with a bow, burns in daylight unless it
// wears a helmet and keeps out of the sun. Four in five skeletons spawned
// in the nether are of the wither kind: taller, immune to fire, armed with
// a stone sword, and their hits wither mobs. The kind (synchronised) sets
// the texture, size, equipment, attack goal and drops.
//
// The attack goal comes with finalizeSpawn for a spawned skeleton and with
// the save data for a loaded one.
//
// Used by the thread that ticks its level.
class Skeleton : public HumanoidMonster {
public:
    static constexpr EntityType kType = 0x10B22;
    // Synchronised: the kind.
    static constexpr uint8_t kDataSkeletonType = 16;
    static constexpr int32_t kNormal = 0;
    static constexpr int32_t kWither = 1;
    static constexpr int32_t kBow = 261;
    static constexpr int32_t kArrow = 262;

    explicit Skeleton(TileSource& region);

    // Entity operations.
    // A skeleton on a creature faces the way its mount's body does.
    void rideTick() override;
    float getRidingHeight() const override { return heightOffset - 0.5f; }
    EntityType getEntityTypeId() const override { return kType; }
    // The kind when saved, then the attack goal of the item in hand.
    void readAdditionalSaveData(const CompoundTag& tag) override;
    void addAdditionalSaveData(CompoundTag& tag) override;
    void playStepSound(int32_t x, int32_t y, int32_t z, TileID tile) override;

    // Mob operations.
    // A powered creeper's kill drops the head; a player's arrow from 50
    // blocks or more is reported to that player.
    void die(const EntityDamageSource& source) override;
    const std::string& getTexture() const override;
    // Every second step by day: catches fire under the open sky without a
    // helmet.
    void aiStep() override;
    // The nether's wither kind (4 in 5) with a melee goal, else a bowman.
    void finalizeSpawn() override;
    // A wither skeleton's landed hit withers a mob for 200 ticks.
    bool doHurtTarget(Entity& target) override;
    int32_t getDeathLoot() const override { return kArrow; }
    void dropDeathLoot(int32_t looting) override;
    // The wither skull, for the wither kind.
    void dropRareDeathLoot() override;
    const char* getAmbientSound() const override { return "mob.skeleton"; }
    const char* getHurtSound() const override { return "mob.skeletonhurt"; }
    const char* getDeathSound() const override { return "mob.skeletonhurt"; }
    void registerAttributes() override;

    // HumanoidMonster operations.
    // Random armour, the kind's weapon, then enchanting.
    void equipForSpawn() override;

    int32_t getSkeletonType() const { return entityData.getByte(kDataSkeletonType); }
    // The kind's byte, fire immunity, size and weapon; any kind but 1 is
    // the normal one.
    void setSkeletonType(int32_t kind);
    // Appends the ranged goal when the item in hand is a bow, else the
    // melee goal.
    void _updateAttackGoal();

    // Paces the daylight test.
    int32_t sunCheckCounter = 0;

private:
    void _addArrowAttackGoal();
    void _addMeleeAttackGoal();
};
