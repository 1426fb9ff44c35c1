#pragma once

#include "world/entity/projectile/Throwable.h"

#include <cstdint>

class Mob;
class TileSource;

// A thrown splash potion: its impact shows the splash and, on the host,
// gives the potion's effect to the mobs within four blocks, weaker with
// distance (full strength for the mob struck).
class ThrownPotion : public Throwable {
public:
    static constexpr EntityType kType = 0x56;
    // The potion id, a synchronised short.
    static constexpr uint8_t kDataPotion = 16;
    // The splash colour of a potion without an effect.
    static constexpr int32_t kPlainColor = 0x385DC6;

    // The factory's form: potion 0, not launched.
    explicit ThrownPotion(TileSource& region);
    // Of potion `potionId` (a potion item's aux), not yet launched.
    ThrownPotion(Mob& thrower, int16_t potionId);

    EntityType getEntityTypeId() const override { return kType; }
    void readAdditionalSaveData(const CompoundTag& tag) override;
    void addAdditionalSaveData(CompoundTag& tag) override;
    float getThrowPower() const override { return 0.5f; }
    float getThrowUpAngleOffset() const override { return -20.0f; }
    float getGravity() const override { return 0.05f; }
    void onHit(const HitResult& hit) override;

    int16_t getPotionId() const { return entityData.getShort(kDataPotion); }
};
