#pragma once

#include "world/entity/animal/Animal.h"

#include <cstdint>
#include <memory>
#include <string>

class TileSource;

// A cow: breeds on wheat and fills an empty bucket with milk once more than
// 20 ticks have passed since its last milking.
//
// Used by the thread that ticks its level.
class Cow : public Animal {
public:
    static constexpr EntityType kType = 0x170B;
    static constexpr int32_t kMilkingInterval = 20;

    explicit Cow(TileSource& region);

    // Entity operations.
    void tick() override;
    // Milking with an empty bucket; otherwise feeding.
    bool interactWith(Player& player) override;
    bool canInteractWith(Player& player) override;
    std::string getInteractText(Player& player) override;
    EntityType getEntityTypeId() const override { return kType; }

    // Mob operations.
    int32_t getDeathLoot() const override;
    // 0 to 2 leather and 1 to 3 beef (each plus looting), the beef cooked
    // while burning.
    void dropDeathLoot(int32_t looting) override;
    float getSoundVolume() const override { return 0.4f; }
    const char* getAmbientSound() const override { return "mob.cow"; }
    const char* getHurtSound() const override { return "mob.cowhurt"; }
    const char* getDeathSound() const override { return "mob.cowhurt"; }
    void registerAttributes() override;

    // Animal operations.
    std::unique_ptr<Mob> getBreedOffspring(Animal& partner) override;

    // Counted up every tick; not saved.
    int32_t ticksSinceMilked = 0;
};
