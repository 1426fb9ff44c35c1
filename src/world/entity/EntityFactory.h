#pragma once

#include "world/entity/EntityTypes.h"

#include <cstdint>
#include <functional>
#include <memory>

class CompoundTag;
class Entity;
class Mob;
struct Vec3;
class TileSource;

// Makes entities from their saved compounds, by the save id under "id", and
// new mobs by their type.
//
// Stand-in until the entity kinds exist: kinds register a maker for their
// save id or their mob type; an unregistered one makes nothing.
//
// The table is filled on the user-interface thread before any level runs.
class EntityFactory {
public:
    using Maker = std::function<std::unique_ptr<Entity>()>;

    // The entity saved in `tag`, loaded and placed in `region` (its source,
    // level and dimension); empty when no kind has the tag's id.
    static std::unique_ptr<Entity> loadEntity(const CompoundTag& tag, TileSource& region);
    // A new mob of the type at pos, in region, with a yaw of 360 times a
    // float of the level's random; empty for a type no kind makes.
    static std::unique_ptr<Mob> createSpawnedEntity(EntityType type, TileSource& region, const Vec3& pos);
    static void registerType(int32_t saveId, Maker maker);
    using MobMaker = std::function<std::unique_ptr<Mob>()>;
    static void registerMobType(EntityType type, MobMaker maker);
    static void clearTypes();
};
