#pragma once

#include "world/entity/monster/Monster.h"

#include <cstdint>

class ActiveMobEffect;
class TileSource;
class WallClimberPathNavigation;

// A wide, low monster that climbs walls, leaps at its target and is
// neutral in light: it picks players as targets only in the dark, keeps a
// chase into light for a while and always fights back when hurt. It walks
// straight at its navigation's target tile when no path leads there; the
// synchronised climbing bit, set while it pushes against a wall on such a
// run, makes the mob movement treat it as on a ladder.
//
// Immune to poison and cobwebs. Drops string, and after a player's hit
// sometimes a spider eye. One spawned at night or out of the sky's sight
// carries a skeleton rider one time in a hundred.
//
// Used by the thread that ticks its level.
class Spider : public Monster {
public:
    static constexpr EntityType kType = 0x40B23;
    static constexpr int32_t kRendererId = 20;
    // Synchronised byte; bit 0 climbing.
    static constexpr uint8_t kDataFlags = 16;
    static constexpr int32_t kStringId = 287;
    static constexpr int32_t kSpiderEyeId = 375;

    explicit Spider(TileSource& region);

    // Entity operations.
    // Then, on the host, the climbing bit from the collision and the
    // navigation's pursuit.
    void tick() override;
    float getShadowRadius() const override { return bbWidth * 0.7f; }
    // Cobwebs do not hold it.
    void makeStuckInWeb() override {}
    EntityType getEntityTypeId() const override { return kType; }
    // The tile's (or ladder's) step sound, then its own walk.
    void playStepSound(int32_t x, int32_t y, int32_t z, TileID tile) override;

    // Mob operations.
    bool onLadder() override { return isClimbing(); }
    // The skeleton jockey rule.
    void finalizeSpawn() override;
    int32_t getDeathLoot() const override { return kStringId; }
    // The string, then the spider eye after a player's hit.
    void dropDeathLoot(int32_t looting) override;
    const char* getAmbientSound() const override { return "mob.spider"; }
    const char* getHurtSound() const override { return "mob.spider"; }
    const char* getDeathSound() const override { return "mob.spiderdeath"; }
    // Poison is refused.
    bool canBeAffected(const ActiveMobEffect& effect) const override;
    void registerAttributes() override;

    // The renderer scales the model by it.
    virtual float getModelScale() const { return 1.0f; }

    bool isClimbing() const { return entityData.getFlag(kDataFlags, 0); }
    void setClimbing(bool value);
    WallClimberPathNavigation& getClimberNavigation() { return *climberNavigation; }

private:
    // The mob's navigation, which it owns.
    WallClimberPathNavigation* climberNavigation = nullptr;
};
