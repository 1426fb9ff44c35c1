#pragma once

#include "world/entity/Entity.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/Mob.h"
#include "world/entity/player/Player.h"
#include "world/item/BaseContainerMenu.h"

#include <memory>

// An entity of a chosen type whose box is set directly.
class TestEntity : public Entity {
public:
    explicit TestEntity(EntityType type = 0x10D) : type(type) {}
    TestEntity(EntityType type, const AABB& box) : type(type) { bb = box; }

    EntityType getEntityTypeId() const override { return type; }

    // A unit-wide entity whose box stands on `feet`.
    static std::unique_ptr<TestEntity> at(EntityType type, const Vec3& feet) {
        auto entity = std::make_unique<TestEntity>(type);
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
    explicit TestMob(EntityType type = 0x1710) : type(type) {}

    EntityType getEntityTypeId() const override { return type; }
    bool checkSpawnRules() override { return spawnRulesPass; }
    void finalizeSpawn() override { ++finalized; }
    bool shouldDespawn() const override { return despawns; }
    int32_t getArmorTypeHash() const override { return armorHash; }
    bool hurt(EntityDamageSource& source, int32_t damage) override {
        hurtCause = source.cause;
        hurtDamage = damage;
        return true;
    }

    // A mob standing at `feet` in region, not yet added.
    static std::unique_ptr<TestMob> make(TileSource& region, const Vec3& feet, EntityType type = 0x1710) {
        auto mob = std::make_unique<TestMob>(type);
        mob->region = &region;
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
};

// A container menu showing the tile entity of one run id.
class TestContainerMenu : public BaseContainerMenu {
public:
    explicit TestContainerMenu(int32_t runId) : runId(runId) {}
    bool isContainerId(int32_t id) const override { return id == runId; }
    int32_t runId;
};
