#pragma once

#include "Core/Math/Vec2.h"
#include "world/entity/EntityTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CompoundTag;
class Entity;
class Mob;
class Random;
class TileSource;
struct MobSpawnerData;
struct Vec3;

// Makes entities by their type: new mobs for spawners and eggs, any entity
// from its saved compound, and the weighted pick over spawn lists. The kinds
// are a fixed table of 43 rows; each row's maker builds its kind with its
// plain constructor for a region. Entities made here are not in the level
// yet: the caller adds them.
//
// Main (user-interface) thread only.
class EntityFactory {
public:
    using Maker = std::unique_ptr<Entity> (*)(TileSource& region);
    // One row of the table.
    struct Row {
        EntityType type;
        // What getEntityTypeName answers.
        const char* name;
        // Null for the player, whom the factories never make.
        Maker maker;
        // Made by createEntity; the other rows by createNonMobEntity.
        bool mob;
    };

    // The table, in order of save id.
    static const std::vector<Row>& rows();

    // The mob whose type value or save id is `type`, given postInit and
    // moved to pos with rot's yaw (y) and pitch (x); null for anything else,
    // a bare category included.
    static std::unique_ptr<Mob> createEntity(EntityType type, TileSource& region, const Vec3& pos,
                                             const Vec2& rot);
    // createEntity with pitch 0 and a yaw of 360 times a float of the
    // level's generator.
    static std::unique_ptr<Mob> createSpawnedEntity(EntityType type, TileSource& region, const Vec3& pos);
    // The entity that is not a mob of that save id; null for other codes.
    static std::unique_ptr<Entity> createNonMobEntity(int32_t code, TileSource& region);
    // The entity saved in `tag`, made by its int "id" (mob ids, those with
    // bit 0x100 or within 10 to 63, as a spawned mob) and loaded; null for
    // no tag, no or an unknown id, and an entity its data drops.
    static std::unique_ptr<Entity> loadEntity(const CompoundTag* tag, TileSource& region);

    // "Chicken" and so on for the mob rows and the player (by type value or
    // save id); "unknown" for anything else.
    static std::string getEntityTypeName(EntityType type);
    // "entity." and the type name; with ".name" the display name's key.
    static std::string getEntityNameKey(EntityType type);

    // A pick weighted by the entries' weights with one draw of `random`
    // (none when the weights add up to 0); null for an empty list or a
    // total of 0.
    static const MobSpawnerData* pickWeighted(Random& random, const std::vector<MobSpawnerData>& entries);

    // Tests: the row of that save id makes its entities with `maker` (a
    // mob row's must make mobs), until clearTestMakers.
    using TestMaker = std::function<std::unique_ptr<Entity>(TileSource& region)>;
    static void setTestMaker(int32_t saveId, TestMaker maker);
    static void clearTestMakers();
};
