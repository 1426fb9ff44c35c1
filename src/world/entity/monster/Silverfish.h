#pragma once

#include "world/entity/monster/Monster.h"

#include <cstdint>

class SilverfishWakeUpFriendsGoal;
class TileSource;

// A small arthropod monster that hides in monster-egg tiles: hurt by an
// attacker it breaks the eggs around it a second later, releasing more of
// its kind; idle, it may crawl into a stone, cobblestone or stone-brick tile
// next to it, which becomes an egg.
//
// Used by the thread that ticks its level.
class Silverfish : public Monster {
public:
    static constexpr EntityType kType = 0x40B27;
    static constexpr int32_t kRendererId = 21;
    // Ticks from a hurt to the wake-up.
    static constexpr int32_t kWakeUpDelay = 20;

    explicit Silverfish(TileSource& region);

    // Entity operations.
    // An attacker's hit starts the wake-up unless one is pending.
    bool hurt(const EntityDamageSource& source, int32_t damage) override;
    EntityType getEntityTypeId() const override { return kType; }

    // Mob operations.
    const char* getAmbientSound() const override { return "mob.silverfish.say"; }
    const char* getHurtSound() const override { return "mob.silverfish.hit"; }
    const char* getDeathSound() const override { return "mob.silverfish.kill"; }
    void registerAttributes() override;

    // Monster operations.
    // Any light will do.
    bool isSpawnLightLow() override { return true; }

    // Its own wake-up goal, owned by the goal list.
    SilverfishWakeUpFriendsGoal* friendsGoal = nullptr;
};
