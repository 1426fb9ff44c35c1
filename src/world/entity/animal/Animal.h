#pragma once

#include "Core/Math/Vec3.h"
#include "world/entity/AgableMob.h"

#include <cstdint>
#include <memory>

class ItemInstance;
class Player;
class TileSource;

// A creature that breeds: the base of the farm animals and the tamable
// kinds. An adult of age 0 fed its breeding food is in love for 600 ticks,
// showing hearts; two of a kind in love find each other (BreedGoal) and make
// a baby. Animals are persistent, like grass, drop nothing as babies and
// give experience only after a player's hit.
//
// Used by the thread that ticks its level.
class Animal : public AgableMob {
public:
    static constexpr int32_t kLoveTicks = 600;
    static constexpr int32_t kWheatId = 296;

    explicit Animal(TileSource& region);

    // Entity operations.
    // Feeding with the breeding food; true when fed.
    bool interactWith(Player& player) override;
    // Forgets love, target and flight first, even when the hit is refused.
    bool hurt(const EntityDamageSource& source, int32_t damage) override;
    void readAdditionalSaveData(const CompoundTag& tag) override;
    void addAdditionalSaveData(CompoundTag& tag) override;

    // Mob operations.
    // The equipment always; the loot only for adults.
    void dropAllDeathLoot(int32_t looting) override;
    int32_t getAmbientSoundInterval() const override { return 240; }
    // The love countdown, with a heart every 16 ticks.
    void aiStep() override;
    bool shouldDespawn() const override { return false; }
    bool removeWhenFarAway() const override { return false; }
    // 1 or 2 after a player's hit, for adults.
    int32_t getExperienceReward() const override;

    // PathfinderMob operations.
    // Grass below scores 10; elsewhere the light ramp less 0.5.
    float rateTargetPosition(const TilePos& pos) override;

    // Another animal of the same type, both in love.
    virtual bool canMate(const Animal* other) const;
    // Wheat here.
    virtual bool isFood(const ItemInstance* item) const;
    // A new animal of the kind in the same region; empty for none.
    virtual std::unique_ptr<Mob> getBreedOffspring(Animal& partner) = 0;

    // A random point in and around the animal, for hearts.
    Vec3 _randomParticlePos();
    // One heart drifting in a random direction from _randomParticlePos.
    void _spawnHeart();

    int32_t inLove = 0;
};
