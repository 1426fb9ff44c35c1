#pragma once

#include "world/entity/monster/Zombie.h"

#include <cstdint>

class Player;
class TileSource;

// A zombie that keeps a villager's profession (its skin) and can be cured:
// a plain golden apple fed while it is weakened starts a conversion of 3600
// to 5999 ticks, shortened near iron bars and beds, that ends with a
// villager of the same profession in its place. It never rides a chicken
// and gets no armour or weapon at spawn. Only the host counts the cure
// down; clients learn of it through the converting byte and event 16.
//
// Used by the thread that ticks its level.
class ZombieVillager : public Zombie {
public:
    static constexpr EntityType kType = 0x30B2C;
    // Synchronised: 1 while the cure runs; the profession.
    static constexpr uint8_t kDataConverting = 14;
    static constexpr uint8_t kDataProfession = 16;
    // The cure beginning: the remedy sound.
    static constexpr int8_t kEventCureStarted = 16;
    static constexpr int32_t kGoldenApple = 322;

    explicit ZombieVillager(TileSource& region);

    // Entity operations.
    // The host counts the cure down and converts at its end.
    void tick() override;
    // The cure: a plain golden apple while weakened.
    bool interactWith(Player& player) override;
    void handleEntityEvent(int8_t event) override;
    EntityType getEntityTypeId() const override { return kType; }
    void readAdditionalSaveData(const CompoundTag& tag) override;
    void addAdditionalSaveData(CompoundTag& tag) override;

    // Mob operations.
    // The zombie's, then a random profession.
    void finalizeSpawn() override;

    // HumanoidMonster operations: nothing.
    void equipForSpawn() override {}

    // The byte and the skin; the farmer's skin for a value outside 1 to 4.
    void setProfession(int32_t profession);
    int32_t getProfession() const { return entityData.getByte(kDataProfession); }
    bool isConverting() const { return entityData.getByte(kDataConverting) == 1; }
    // Weakness off, strength for the cure's ticks, event 16.
    void startConverting(int32_t ticks);
    // 1, and once in a hundred ticks 1 more for each lucky one of up to 14
    // iron bars or bed tiles near it.
    int32_t getConversionProgress();
    // A villager of the profession in its place, with nausea.
    void finishConversion();

    // Ticks of cure left; not saved.
    int32_t conversionTime = 0;
};
