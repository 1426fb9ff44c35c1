#pragma once

#include "world/entity/animal/Animal.h"

#include <cstdint>
#include <memory>
#include <string>

class TileSource;

// A pig: breeds on potatoes, carrots and beetroots, is steered by a player
// rider who holds an item and turns into a pig zombie when lightning
// strikes it.
//
// Used by the thread that ticks its level.
class Pig : public Animal {
public:
    static constexpr EntityType kType = 0x170C;
    // A byte that the pig defines as 0 and never reads.
    static constexpr uint8_t kDataPig = 16;

    explicit Pig(TileSource& region);

    // Entity operations.
    bool interactWith(Player& player) override;
    // A carrot in hand.
    bool canInteractWith(Player& player) override;
    std::string getInteractText(Player& player) override;
    // Becomes a pig zombie of the same age; takes no fire or damage.
    void thunderHit(LightningBolt& bolt) override;
    EntityType getEntityTypeId() const override { return kType; }

    // Mob operations.
    // A player rider holding any item.
    bool canBeControlledByRider() const override;
    // Cooked while burning.
    int32_t getDeathLoot() const override;
    const char* getAmbientSound() const override { return "mob.pig"; }
    const char* getHurtSound() const override { return "mob.pig"; }
    const char* getDeathSound() const override { return "mob.pigdeath"; }
    void registerAttributes() override;

    // Animal operations.
    bool isFood(const ItemInstance* item) const override;
    std::unique_ptr<Mob> getBreedOffspring(Animal& partner) override;
};
