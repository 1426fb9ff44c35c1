#pragma once

#include "world/entity/monster/HumanoidMonster.h"

#include <cstdint>

class TileSource;

// The common undead of the overworld night: walks to players and villagers
// and hits them, burns in daylight unless it wears a helmet, breaks wooden
// doors on hard difficulty and may spawn as a fast half-size baby, now and
// then riding a chicken. A baby stays one. The pig zombie and the zombie
// villager derive from it.
//
// Its target goals come with postInit, which the entity factory runs on
// every mob it makes.
//
// Used by the thread that ticks its level.
class Zombie : public HumanoidMonster {
public:
    static constexpr EntityType kType = 0x30B20;
    // Synchronised: 1 for a baby.
    static constexpr uint8_t kDataBaby = 12;
    static constexpr int32_t kRottenFlesh = 367;

    explicit Zombie(TileSource& region);

    // Entity operations.
    EntityType getEntityTypeId() const override { return kType; }
    // Records the base size; only the first call also resizes the box.
    void setSize(float width, float height) override;
    void readAdditionalSaveData(const CompoundTag& tag) override;
    void addAdditionalSaveData(CompoundTag& tag) override;

    // Mob operations.
    // HumanoidMonster::postInit, then the revenge, player and villager target
    // goals.
    void postInit() override;
    // Every second step by day: catches fire under the open sky without a
    // helmet (not as a baby, not when fire immune).
    void aiStep() override;
    // Baby (5 %, some riding a chicken) and the random spawn bonuses.
    void finalizeSpawn() override;
    bool isBaby() const override;
    // Two more, at most 20.
    int32_t getArmorValue() const override;
    int32_t getDeathLoot() const override { return kRottenFlesh; }
    // An iron ingot, a carrot or a potato.
    void dropRareDeathLoot() override;
    const char* getAmbientSound() const override { return "mob.zombie"; }
    const char* getHurtSound() const override { return "mob.zombiehurt"; }
    const char* getDeathSound() const override { return "mob.zombiedeath"; }
    // After a player's hit: 5 (12 for a baby) plus the armour count times
    // 1 or 2 (one draw for all pieces).
    int32_t getExperienceReward() const override;
    void registerAttributes() override;

    // HumanoidMonster operations.
    // Random armour, rarely an iron sword or shovel, then enchanting.
    void equipForSpawn() override;

    // Half the base size for a baby, the base size otherwise.
    virtual void updateSize(bool baby);

    // The baby byte, then the size (also when the byte did not change).
    void setBaby(bool baby);

    float baseWidth = -1.0f;
    float baseHeight = -1.0f;
    // The aiStep calls made while not fire immune.
    int32_t sunCheckCounter = 0;
};
