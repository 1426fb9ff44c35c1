#pragma once

#include "world/entity/AgableMob.h"
#include "world/entity/Entity.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/Mob.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/player/Player.h"
#include "world/item/BaseContainerMenu.h"

#include <memory>

class Level;
class TileSource;

// An entity of a chosen type; its box may be set directly.
class TestEntity : public Entity {
public:
    explicit TestEntity(TileSource& region, EntityType type = 0x10D) : Entity(region, false), type(type) {}
    TestEntity(TileSource& region, EntityType type, const AABB& box) : TestEntity(region, type) { bb = box; }
    // Without a region, in dimension 0 of the level.
    explicit TestEntity(Level& level, EntityType type = 0x10D) : Entity(level), type(type) {
        dimensionId = 0;
    }

    EntityType getEntityTypeId() const override { return type; }

    // A unit-wide entity of region whose box stands on `feet`.
    static std::unique_ptr<TestEntity> at(TileSource& region, EntityType type, const Vec3& feet) {
        auto entity = std::make_unique<TestEntity>(region, type);
        entity->bbWidth = 1.0f;
        entity->bbHeight = 1.0f;
        entity->setPos(feet);
        return entity;
    }

    EntityType type;
};

// A mob of a chosen type that writes down what was done to it and answers
// the spawner's questions as told.
class TestMob : public AgableMob {
public:
    explicit TestMob(TileSource& region, EntityType type = 0x1710) : AgableMob(region), type(type) {}

    EntityType getEntityTypeId() const override { return type; }
    bool checkSpawnRules() override { return spawnRulesPass; }
    void finalizeSpawn() override { ++finalized; }
    bool shouldDespawn() const override { return despawns; }
    int32_t getArmorTypeHash() const override { return armorHash; }
    bool hurt(const EntityDamageSource& source, int32_t damage) override {
        hurtCause = source.cause;
        hurtDamage = damage;
        return true;
    }
    void causeFallDamage(float distance) override {
        fallDamage = distance;
        Mob::causeFallDamage(distance);
    }

    // A mob standing at `feet` in region, not yet added.
    static std::unique_ptr<TestMob> make(TileSource& region, const Vec3& feet, EntityType type = 0x1710) {
        auto mob = std::make_unique<TestMob>(region, type);
        mob->setPos(feet);
        return mob;
    }

    EntityType type;
    bool spawnRulesPass = true;
    bool despawns = false;
    int32_t armorHash = 0;
    int32_t finalized = 0;
    int32_t hurtCause = -1;
    int32_t hurtDamage = 0;
    // The distance of the last causeFallDamage; -1 for none.
    float fallDamage = -1.0f;
};

// A mob of a chosen type with the base's behaviour throughout.
class PlainMob : public Mob {
public:
    explicit PlainMob(TileSource& region, EntityType type = 0x110C) : Mob(region), type(type) {}

    EntityType getEntityTypeId() const override { return type; }

    // A mob standing at `feet` in region, not yet added, with `health` in
    // 0 .. `health`.
    static std::unique_ptr<PlainMob> make(TileSource& region, const Vec3& feet, float health = 20.0f,
                                          EntityType type = 0x110C);

    EntityType type;
};

inline std::unique_ptr<PlainMob> PlainMob::make(TileSource& region, const Vec3& feet, float health,
                                                EntityType type) {
    auto mob = std::make_unique<PlainMob>(region, type);
    mob->setPos(feet);
    mob->getAttribute(SharedAttributes::health).setRange(0.0f, health, health);
    mob->getAttribute(SharedAttributes::health).resetToMaxValue();
    return mob;
}

// A container menu showing the tile entity of one run id.
class TestContainerMenu : public BaseContainerMenu {
public:
    explicit TestContainerMenu(int32_t runId) : runId(runId) {}
    bool isContainerId(int32_t id) const override { return id == runId; }
    int32_t runId;
};
