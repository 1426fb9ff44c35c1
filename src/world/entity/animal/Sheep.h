#pragma once

#include "world/entity/animal/Animal.h"

#include <cstdint>
#include <memory>
#include <string>

class EatTileGoal;
class Random;
class TileSource;

// A sheep with a fleece of one of the 16 wool colours. Shears give one to
// three wool of its colour and leave it sheared until it eats grass, which
// also brings a lamb 1200 ticks closer to adulthood; dye recolours the
// fleece; a lamb takes one parent's colour.
//
// Used by the thread that ticks its level.
class Sheep : public Animal {
public:
    static constexpr EntityType kType = 0x170D;
    // The wool byte: bit 0x10 sheared, the low four bits the colour.
    static constexpr uint8_t kDataWool = 16;
    static constexpr int32_t kEatAnimationTicks = 40;
    static constexpr int8_t kEntityEventEat = 10;

    explicit Sheep(TileSource& region);
    ~Sheep() override;

    // Entity operations.
    // Shearing; then the feeding of Animal, whose answer it gives.
    bool interactWith(Player& player) override;
    // Not sheared, not a lamb, shears in hand.
    bool canInteractWith(Player& player) override;
    std::string getInteractText(Player& player) override;
    // 10 starts the eating animation.
    void handleEntityEvent(int8_t event) override;
    EntityType getEntityTypeId() const override { return kType; }
    void readAdditionalSaveData(const CompoundTag& tag) override;
    void addAdditionalSaveData(CompoundTag& tag) override;

    // Mob operations.
    void aiStep() override;
    // A random fleece colour from the level's generator; a bred lamb keeps
    // its parent's.
    void finalizeSpawn() override;
    // The fleece grows back; a lamb ages by 1200.
    void ateGrass() override;
    int32_t getDeathLoot() const override;
    // One wool of its colour unless sheared.
    void dropDeathLoot(int32_t looting) override;
    // Not while it eats.
    void jumpFromGround() override;
    // Follows the grazing goal's timer.
    void newServerAiStep() override;
    const char* getAmbientSound() const override { return "mob.sheep"; }
    const char* getHurtSound() const override { return "mob.sheep"; }
    const char* getDeathSound() const override { return "mob.sheep"; }
    void registerAttributes() override;

    // Animal operations.
    // A lamb of either parent's colour.
    std::unique_ptr<Mob> getBreedOffspring(Animal& partner) override;

    int getColor() const { return entityData.getByte(kDataWool) & 15; }
    // Keeps the sheared bit.
    void setColor(int color) {
        const int wool = entityData.getByte(kDataWool);
        entityData.set<int8_t>(kDataWool, static_cast<int8_t>((wool & 0xF0) | (color & 15)));
    }
    bool isSheared() const { return (entityData.getByte(kDataWool) & 0x10) != 0; }
    void setSheared(bool value) {
        const int wool = entityData.getByte(kDataWool);
        entityData.set<int8_t>(kDataWool, static_cast<int8_t>(value ? wool | 0x10 : wool & ~0x10));
    }

    // Black, gray, silver and brown 5, 5, 5 and 3 in 100; of the rest one
    // in 500 pink, else white.
    static int getRandomSheepColor(Random& random);
    // One draw of the level's generator: bit 27 picks the parent's colour,
    // else the partner's.
    int getOffspringColor(Sheep& parent, Sheep& partner);

    // Ticks left of the head-down eating animation; read by the model.
    int32_t eatAnimationTick = 0;
    // The grazing goal, owned by the goal list.
    EatTileGoal* eatTileGoal = nullptr;
    // Set on a bred lamb until the breeding's finalizeSpawn has run.
    bool keepsBredColor = false;
};
