#pragma once

#include "util/Random.h"
#include "world/entity/Entity.h"
#include "world/entity/EntityInterpolator.h"

#include <cstdint>
#include <memory>

class Packet;

// An entity with health that may spawn naturally, despawn and wear armour.
//
// Stand-in until mobs exist: the operations the level, the spawner and the
// entity factory rely on, with plain defaults that the kinds of mob
// override; its own generator, its interpolation toward received positions
// and its movement reports.
//
// Used by the thread that ticks its level.
class Mob : public Entity {
public:
    explicit Mob(TileSource& region);
    // A player's.
    explicit Mob(Level& level);

    // Not removed and with at least 1 health.
    bool isAlive() const override { return !removed && health >= 1.0f; }
    // Monsters answer the natural spawner's mark.
    bool isSpawnedByNight() const override { return !isType(kMobCategoryMonster) || spawnedOnSurface; }
    bool isSneaking() const override { return false; }
    // Aims the interpolator; 0 steps cancels it.
    void lerpTo(const Vec3& position, const Vec2& rotation, int32_t steps) override;

    // Its set-up once made by the entity factory.
    virtual void postInit() {}
    // The mob's own test of its spawn position.
    virtual bool checkSpawnRules() { return true; }
    // Its set-up after a natural spawn.
    virtual void finalizeSpawn() {}
    virtual bool shouldDespawn() const { return false; }
    virtual bool isSleeping() const { return false; }
    // 0.25 per worn armour piece.
    virtual float getArmorCoverPercentage() const { return 0.0f; }
    // 0 when no armour is worn.
    virtual int32_t getArmorTypeHash() const { return 0; }
    // The packet that shows its armour on a client.
    virtual std::unique_ptr<Packet> getArmorEquipmentPacket();
    // Host: sends changed health and synchronised data to the dimension's
    // players.
    virtual void sendDirtyData() {}

    float health = 20.0f;
    float maxHealth = 20.0f;
    // Set by the natural spawner for monsters spawned in the surface half.
    bool spawnedOnSurface = false;
    // Its own generator, seeded at construction (EntityRandom::nextOwnSeed).
    Random random;
    EntityInterpolator interpolator;
};

// A mob that grows up; a negative age is a baby.
class AgableMob : public Mob {
public:
    static constexpr int32_t kBabyAge = -24000;

    using Mob::Mob;

    virtual void setAge(int32_t newAge) { age = newAge; }
    bool isBaby() const { return age < 0; }

    int32_t age = 0;
};
