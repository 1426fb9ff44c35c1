#pragma once

#include "world/entity/monster/Monster.h"

#include <cstdint>
#include <string>

class TileSource;

// A walking monster without an attack of its own: near a player it swells
// for 30 ticks and explodes (radius 2.4, doubled once lightning powered it),
// destroying itself. Flint and steel lights the fuse for good; a skeleton
// or creeper a powered creeper kills drops its head. The fuse lives in
// synchronised data so that clients can draw the swelling.
//
// Used by the thread that ticks its level.
class Creeper : public Monster {
public:
    static constexpr EntityType kType = 0xB21;
    static constexpr int32_t kRendererId = 22;
    // Synchronised bytes. 1 while swelling, -1 while shrinking.
    static constexpr uint8_t kDataSwellDir = 16;
    // Ticks of fuse burnt, 0 to 29.
    static constexpr uint8_t kDataSwell = 17;
    // The swell of the previous tick.
    static constexpr uint8_t kDataOldSwell = 18;
    // Set by lightning; saved as "IsPowered".
    static constexpr uint8_t kDataPowered = 19;
    // Set by flint and steel; never cleared.
    static constexpr uint8_t kDataIgnited = 20;
    static constexpr int32_t kFuseTicks = 30;
    static constexpr float kExplosionRadius = 2.4f;
    static constexpr float kPoweredExplosionRadius = 4.8f;
    // The telemetry interaction of an ignition.
    static constexpr int32_t kIgnitedInteraction = 9;
    // The skull's aux value of a creeper head.
    static constexpr int32_t kCreeperHeadAux = 4;

    explicit Creeper(TileSource& region);

    // Entity operations.
    // The fuse on the host while alive, then Mob::tick.
    void tick() override;
    // Flint and steel lights the fuse (on the host) and wears by 1.
    bool interactWith(Player& player) override;
    bool canInteractWith(Player& player) override;
    std::string getInteractText(Player& player) override;
    // Powers it; no fire.
    void thunderHit(LightningBolt& bolt) override;
    EntityType getEntityTypeId() const override { return kType; }
    void readAdditionalSaveData(const CompoundTag& tag) override;
    void addAdditionalSaveData(CompoundTag& tag) override;

    // Mob operations.
    // Also a creeper head when a powered creeper killed it.
    void die(const EntityDamageSource& source) override;
    int32_t getDeathLoot() const override;
    const char* getHurtSound() const override { return "mob.creeper"; }
    const char* getDeathSound() const override { return "mob.creeperdeath"; }
    void registerAttributes() override;

    // The swelling drawn at the partial tick: 0 calm, 1 (29/28 at most) about
    // to explode.
    float getSwelling(float a) const;
    void setSwellDir(int32_t direction);
    int32_t getSwellDir() const { return entityData.getByte(kDataSwellDir); }
    bool isPowered() const { return entityData.getByte(kDataPowered) != 0; }
    bool isIgnited() const { return entityData.getByte(kDataIgnited) != 0; }

    // The explosion, then gone.
    void _explode();
};
