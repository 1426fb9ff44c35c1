/*
 * Makes entities from type numbers, by hand or from saved tags, and gives types their names.
 * Everything rests on one table of rows: a row's low byte is the short id used in saves and for
 * lookups, and its mob flag decides which path may build it. Mobs go through createEntity, which
 * also initialises and places them; other entities are only constructed. loadEntity picks between
 * the two paths and then lets the entity read its tag. Test makers, held in one static map, can
 * replace the maker of a row.
 */
#include "world/entity/EntityFactory.h"

#include "nbt/CompoundTag.h"
#include "nbt/IntTag.h"
#include "util/Random.h"
#include "world/entity/Entity.h"
#include "world/entity/LightningBolt.h"
#include "world/entity/Mob.h"
#include "world/entity/animal/Bat.h"
#include "world/entity/animal/Chicken.h"
#include "world/entity/animal/Cow.h"
#include "world/entity/animal/IronGolem.h"
#include "world/entity/animal/MushroomCow.h"
#include "world/entity/animal/Ocelot.h"
#include "world/entity/animal/Pig.h"
#include "world/entity/animal/Sheep.h"
#include "world/entity/animal/SnowGolem.h"
#include "world/entity/animal/Squid.h"
#include "world/entity/animal/Wolf.h"
#include "world/entity/item/Boat.h"
#include "world/entity/item/ExperienceOrb.h"
#include "world/entity/item/FallingTile.h"
#include "world/entity/item/ItemEntity.h"
#include "world/entity/item/MinecartRideable.h"
#include "world/entity/item/Painting.h"
#include "world/entity/item/PrimedTnt.h"
#include "world/entity/monster/Blaze.h"
#include "world/entity/monster/CaveSpider.h"
#include "world/entity/monster/Creeper.h"
#include "world/entity/monster/EnderMan.h"
#include "world/entity/monster/Ghast.h"
#include "world/entity/monster/LavaSlime.h"
#include "world/entity/monster/PigZombie.h"
#include "world/entity/monster/Silverfish.h"
#include "world/entity/monster/Skeleton.h"
#include "world/entity/monster/Slime.h"
#include "world/entity/monster/Spider.h"
#include "world/entity/monster/Zombie.h"
#include "world/entity/monster/ZombieVillager.h"
#include "world/entity/npc/Villager.h"
#include "world/entity/projectile/Arrow.h"
#include "world/entity/projectile/ExperiencePotion.h"
#include "world/entity/projectile/FishingHook.h"
#include "world/entity/projectile/LargeFireball.h"
#include "world/entity/projectile/SmallFireball.h"
#include "world/entity/projectile/Snowball.h"
#include "world/entity/projectile/ThrownEgg.h"
#include "world/entity/projectile/ThrownPotion.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/biome/MobSpawnerData.h"

#include <unordered_map>
#include <utility>

namespace {

// Gives every class a function of the same signature, so that a plain pointer to it can sit in a
// table row.
template <typename T>
std::unique_ptr<Entity> _make(TileSource& region) {
    return std::make_unique<T>(region);
}

// Keyed by the low byte of a type. As a function static the map is built on first use and its
// entries last until clearTestMakers.
std::unordered_map<int32_t, EntityFactory::TestMaker>& _testMakers() {
    static std::unordered_map<int32_t, EntityFactory::TestMaker> makers;
    return makers;
}

std::unique_ptr<Entity> _build(const EntityFactory::Row& row, TileSource& region) {
    // A test maker wins over the row's own. Both callers pick only rows that have a maker, so a
    // row without one, such as the player's, cannot be built this way either.
    if (const auto it = _testMakers().find(row.type & 0xFF); it != _testMakers().end()) {
        return it->second(region);
    }
    return row.maker != nullptr ? row.maker(region) : nullptr;
}

const EntityFactory::Row* _mobRow(EntityType type) {
    for (const EntityFactory::Row& row : EntityFactory::rows()) {
        // Accepts the full type or its low byte alone: 0x30B20 and 0x20 (32) both find the zombie.
        // A number with the right low byte but other high bits finds nothing.
        if (row.mob && row.maker != nullptr && (row.type == type || (row.type & 0xFF) == type)) {
            return &row;
        }
    }
    return nullptr;
}

} // namespace

const std::vector<EntityFactory::Row>& EntityFactory::rows() {
    // Low bytes must stay unique, since lookups take the first match. Mob rows run from 0x0A to
    // 0x3F (10 to 63), the range loadEntity tests for, and the others start at 0x40 (64). A new
    // row has to keep to its side of that border.
    static const std::vector<Row> table{
        {0x170A, "Chicken", &_make<Chicken>, true},
        {0x170B, "Cow", &_make<Cow>, true},
        {0x170C, "Pig", &_make<Pig>, true},
        {0x170D, "Sheep", &_make<Sheep>, true},
        {0x570E, "Wolf", &_make<Wolf>, true},
        {0x70F, "Villager", &_make<Villager>, true},
        {0x1710, "MushroomCow", &_make<MushroomCow>, true},
        {0x2711, "Squid", &_make<Squid>, true},
        {0x8113, "Bat", &_make<Bat>, true},
        {0x314, "IronGolem", &_make<IronGolem>, true},
        {0x315, "SnowGolem", &_make<SnowGolem>, true},
        {0x5716, "Ocelot", &_make<Ocelot>, true},
        {0x30B20, "Zombie", &_make<Zombie>, true},
        {0xB21, "Creeper", &_make<Creeper>, true},
        {0x10B22, "Skeleton", &_make<Skeleton>, true},
        {0x40B23, "Spider", &_make<Spider>, true},
        {0x10B24, "PigZombie", &_make<PigZombie>, true},
        {0xB25, "Slime", &_make<Slime>, true},
        {0xB26, "Enderman", &_make<EnderMan>, true},
        {0x40B27, "Silverfish", &_make<Silverfish>, true},
        {0xB28, "CaveSpider", &_make<CaveSpider>, true},
        {0xB29, "Ghast", &_make<Ghast>, true},
        {0xB2A, "LavaSlime", &_make<LavaSlime>, true},
        {0xB2B, "Blaze", &_make<Blaze>, true},
        {0x30B2C, "ZombieVillager", &_make<ZombieVillager>, true},
        {0x13F, "Player", nullptr, true},
        {0x40, "unknown", &_make<ItemEntity>, false},
        {0x41, "unknown", &_make<PrimedTnt>, false},
        {0x42, "unknown", &_make<FallingTile>, false},
        {0x44, "unknown", &_make<ExperiencePotion>, false},
        {0x45, "unknown", &_make<ExperienceOrb>, false},
        {0x4D, "unknown", &_make<FishingHook>, false},
        {0x50, "unknown", &_make<Arrow>, false},
        {0x51, "unknown", &_make<Snowball>, false},
        {0x52, "unknown", &_make<ThrownEgg>, false},
        {0x53, "unknown", &_make<Painting>, false},
        {0x54, "unknown", &_make<MinecartRideable>, false},
        {0x55, "unknown", &_make<LargeFireball>, false},
        {0x56, "unknown", &_make<ThrownPotion>, false},
        {0x5A, "unknown", &_make<Boat>, false},
        {0x5B, "unknown", nullptr, false}, // particles: never made
        {0x5D, "unknown", &_make<LightningBolt>, false},
        {0x5E, "unknown", &_make<SmallFireball>, false},
    };
    return table;
}

std::unique_ptr<Mob> EntityFactory::createEntity(EntityType type, TileSource& region, const Vec3& pos,
                                                 const Vec2& rot) {
    const Row* row = _mobRow(type);
    if (row == nullptr) {
        return nullptr;
    }
    std::unique_ptr<Entity> made = _build(*row, region);
    // Tested before ownership moves: if a maker returned null or something that is not a Mob,
    // `made` still owns the object and destroys it on return.
    auto* mob = dynamic_cast<Mob*>(made.get());
    if (mob == nullptr) {
        return nullptr;
    }
    made.release();
    std::unique_ptr<Mob> owned(mob);
    owned->postInit();
    // rot.y is the yaw and goes first, as createSpawnedEntity builds its Vec2 with the yaw second.
    // The mob is handed to the caller and not added to the level here.
    owned->moveTo(pos.x, pos.y, pos.z, rot.y, rot.x);
    return owned;
}

std::unique_ptr<Mob> EntityFactory::createSpawnedEntity(EntityType type, TileSource& region,
                                                        const Vec3& pos) {
    // Draws from the level's random before the type is looked up, so an unknown type also advances
    // the sequence. A draw of 0.25 gives a yaw of 90.
    const float yaw = region.level->random.nextFloat() * 360.0f;
    return createEntity(type, region, pos, Vec2(0.0f, yaw));
}

std::unique_ptr<Entity> EntityFactory::createNonMobEntity(int32_t code, TileSource& region) {
    for (const Row& row : rows()) {
        // Only the low byte matches here: 80 (0x50) makes an arrow. The result has had neither
        // postInit nor moveTo.
        if (!row.mob && row.maker != nullptr && (row.type & 0xFF) == code) {
            return _build(row, region);
        }
    }
    return nullptr;
}

std::unique_ptr<Entity> EntityFactory::loadEntity(const CompoundTag* tag, TileSource& region) {
    if (tag == nullptr) {
        return nullptr;
    }
    const Tag* saved = tag->get("id");
    if (saved == nullptr) {
        return nullptr;
    }
    // A tag of another type is not cast but counts as id 0, which no row has, so the load ends in
    // null.
    const int32_t id = saved->getId() == Tag::Int ? static_cast<const IntTag*>(saved)->data : 0;
    // Must come before the mob test: a negative number such as -1 has all its high bits set and
    // would pass as a mob.
    if (id < 0) {
        return nullptr;
    }
    std::unique_ptr<Entity> entity;
    // Full mob types pass by their flag, short ids by range: 32 becomes a zombie, 80 goes to the
    // other path. 63, the player, takes the mob path and yields null for want of a maker.
    if ((id & kEntityTypeMob) != 0 || (id >= 10 && id <= 63)) {
        entity = createSpawnedEntity(id, region, Vec3());
    } else {
        entity = createNonMobEntity(id, region);
    }
    if (entity == nullptr) {
        return nullptr;
    }
    // load runs last, on an entity that for mobs is already initialised and placed. If it fails or
    // leaves the entity removed, the entity is destroyed here.
    if (!entity->load(*tag) || entity->removed) {
        return nullptr;
    }
    return entity;
}

std::string EntityFactory::getEntityTypeName(EntityType type) {
    for (const Row& row : rows()) {
        // Unlike _mobRow this does not ask for a maker, so the player gets its name too. Types
        // outside the mob rows come out as "unknown".
        if (row.mob && (row.type == type || (row.type & 0xFF) == type)) {
            return row.name;
        }
    }
    return "unknown";
}

std::string EntityFactory::getEntityNameKey(EntityType type) {
    return "entity." + getEntityTypeName(type);
}

const MobSpawnerData* EntityFactory::pickWeighted(Random& random,
                                                  const std::vector<MobSpawnerData>& entries) {
    if (entries.empty()) {
        return nullptr;
    }
    int32_t total = 0;
    for (const MobSpawnerData& entry : entries) {
        total += entry.weight;
    }
    // The remainder is taken unsigned, so r lies between 0 and total - 1 and is never negative. A
    // total of 0 would be a division by zero; it skips the draw and leaves the random sequence
    // alone.
    int32_t r = total > 0 ? static_cast<int32_t>(random._genRandInt32() % static_cast<uint32_t>(total)) : 0;
    for (const MobSpawnerData& entry : entries) {
        // Each entry takes its weight off r, and the one that brings it below 0 is picked. With
        // weights 10 and 5, r = 9 falls to -1 at the first; r = 12 falls to 2, then to -3 at the
        // second. If all weights are 0, r stays 0 and the result is null.
        r -= entry.weight;
        if (r < 0) {
            // Points into the caller's vector, so it is valid only while that vector is left
            // unchanged.
            return &entry;
        }
    }
    return nullptr;
}

void EntityFactory::setTestMaker(int32_t saveId, TestMaker maker) {
    // Pass the low byte, such as 0x20 for the zombie: _build masks the type before it looks here,
    // so a full type would never match. A second maker for the same id replaces the first.
    _testMakers()[saveId] = std::move(maker);
}

void EntityFactory::clearTestMakers() {
    _testMakers().clear();
}
