#pragma once

#include "world/entity/animal/TamableAnimal.h"

#include <cstdint>
#include <memory>
#include <string>

class TemptGoal;
class TileSource;

// The shy wild cat that becomes a pet. A wild ocelot flees players, hunts
// chickens and creeps after a player holding raw fish; fish offered while it
// creeps within 4 blocks tames it one time in three, and it becomes a black,
// red or siamese cat that follows, sits on command or on warm blocks, and
// breeds on fish. Natural spawning sometimes brings two kittens with it.
//
// Used by the thread that ticks its level.
class Ocelot : public TamableAnimal {
public:
    static constexpr EntityType kType = 0x5716;
    static constexpr uint8_t kDataCatType = 18;
    static constexpr uint8_t kDataHealth = 19;
    static constexpr int32_t kRawFishId = 349;
    static constexpr int32_t kWild = 0;
    static constexpr int32_t kBlack = 1;
    static constexpr int32_t kRed = 2;
    static constexpr int32_t kSiamese = 3;
    static constexpr int32_t kTamingReach = 4;
    // A wild ocelot older than this may go when no player is near.
    static constexpr int32_t kDespawnAge = 2400;
    static constexpr float kSneakSpeed = 0.6f;
    static constexpr float kSprintSpeed = 1.33f;

    explicit Ocelot(TileSource& region);

    // Entity operations.
    // Taming with fish, the owner's sit order, or feeding for breeding.
    bool interactWith(Player& player) override;
    // Clears the sit order first.
    bool hurt(const EntityDamageSource& source, int32_t damage) override;
    EntityType getEntityTypeId() const override { return kType; }
    void causeFallDamage(float) override {}
    void readAdditionalSaveData(const CompoundTag& tag) override;
    void addAdditionalSaveData(CompoundTag& tag) override;

    // Mob operations.
    // By cat type; "ocelot" for a type outside 0 to 3.
    const std::string& getTexture() const override;
    // One time in seven, two wild kittens beside it.
    void finalizeSpawn() override;
    // 3 damage.
    bool doHurtTarget(Entity& target) override;
    bool removeWhenFarAway() const override { return !isTame() && tickCount > kDespawnAge; }
    // Sneaks at the tempting speed, sprints at the fleeing one.
    void customServerAiStep() override;
    // None while wild; a purr in love, else a purreow one time in four or a
    // meow.
    const char* getAmbientSound() const override;
    const char* getHurtSound() const override { return "mob.cat.hit"; }
    const char* getDeathSound() const override { return "mob.cat.hit"; }
    void registerAttributes() override;

    // Animal operations.
    // Both tame ocelots in love.
    bool canMate(const Animal* other) const override;
    // Raw fish.
    bool isFood(const ItemInstance* item) const override;
    // A tame parent's kitten has its owner and cat type.
    std::unique_ptr<Mob> getBreedOffspring(Animal& partner) override;

    int32_t getCatType() const { return entityData.getByte(kDataCatType); }
    void setCatType(int32_t type);

    // The tempt goal in the goal list; not owned.
    TemptGoal* temptGoal = nullptr;
};
