#pragma once

#include "world/entity/Entity.h"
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

// A container menu showing the tile entity of one run id.
class TestContainerMenu : public BaseContainerMenu {
public:
    explicit TestContainerMenu(int32_t runId) : runId(runId) {}
    bool isContainerId(int32_t id) const override { return id == runId; }
    int32_t runId;
};
