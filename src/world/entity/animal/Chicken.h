#pragma once

#include "world/entity/animal/Animal.h"

#include <cstdint>
#include <memory>

class TileSource;

// A chicken: breeds on any seed, flaps its wings, falls slowly and never
// takes fall damage, lays an egg every 6000 to 11999 ticks as an adult and
// may carry a baby zombie (a jockey, which lays nothing).
//
// Used by the thread that ticks its level.
class Chicken : public Animal {
public:
    static constexpr EntityType kType = 0x170A;
    static constexpr int32_t kEggTimeBase = 6000;

    explicit Chicken(TileSource& region);

    // Entity operations.
    // Slightly ahead of the body, half its height up; a mob rider turns
    // with it.
    void positionRider(Entity& rider) override;
    EntityType getEntityTypeId() const override { return kType; }
    void causeFallDamage(float) override {}
    void readAdditionalSaveData(const CompoundTag& tag) override;
    void addAdditionalSaveData(CompoundTag& tag) override;

    // Mob operations.
    // The wings, the slow fall and the eggs.
    void aiStep() override;
    // 0 to 2 feathers (plus looting) and a chicken, cooked while burning.
    void dropDeathLoot(int32_t looting) override;
    const char* getAmbientSound() const override { return "mob.chicken"; }
    const char* getHurtSound() const override { return "mob.chickenhurt"; }
    const char* getDeathSound() const override { return "mob.chickenhurt"; }
    // A jockey chick gives 10; other babies nothing.
    int32_t getExperienceReward() const override;
    void registerAttributes() override;

    // Animal operations.
    // Any seed item.
    bool isFood(const ItemInstance* item) const override;
    std::unique_ptr<Mob> getBreedOffspring(Animal& partner) override;

    // The wing animation, read by the renderer.
    float flap = 0.0f;
    float flapSpeed = 0.0f;
    float oFlapSpeed = 0.0f;
    float oFlap = 0.0f;
    float flapping = 1.0f;
    // Ticks to the next egg.
    int32_t eggCountdown = 0;
    // Carries a baby zombie; saved as "IsChickenJockey".
    bool isChickenJockey = false;
};
