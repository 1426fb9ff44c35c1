#pragma once

#include "world/entity/PathfinderMob.h"

#include <cstdint>

// A mob that grows up. A negative age is a baby, half the adult size; a
// positive one counts down the ticks until it may breed again. On the host
// the age moves two steps toward 0 every tick.
class AgableMob : public PathfinderMob {
public:
    static constexpr uint8_t kDataAgeFlags = 14;
    static constexpr int32_t kFlagBaby = 0;
    static constexpr int32_t kBabyAge = -24000;

    explicit AgableMob(TileSource& region);

    // Entity and Mob operations.
    float getShadowRadius() const override { return isBaby() ? bbWidth * 0.8f * 0.5f : bbWidth * 0.8f; }
    // The adult size; the first call sets the box too.
    void setSize(float width, float height) override;
    // The age on the host, the synchronised flag on a client.
    bool isBaby() const override;
    void aiStep() override;
    void readAdditionalSaveData(const CompoundTag& tag) override;
    void addAdditionalSaveData(CompoundTag& tag) override;

    // When a baby reaches 0 on the host's second step of a tick.
    virtual void onGrownUp() {}

    virtual void setAge(int32_t newAge);
    int32_t getAge() const { return age; }
    // The box at half or full size.
    void _updateSize(bool baby);

    int32_t age = 0;
    int32_t forcedAge = 0;
    float fullWidth = -1.0f;
    float fullHeight = 0.0f;
};
