/*
 * Checks the table that turns entity type codes into entities, row by row, then with codes that
 * must make nothing. A code may be the full type or just its low byte, which is also the number
 * saved as "id"; mobs and other entities come from two calls that refuse each other's kinds. Every
 * entity the table can make is also saved and loaded, to prove that its id leads back to the same
 * type. The other tests cover names, unusable save tags and weighted spawn picks, where a copied
 * generator predicts the outcome.
 */
#include "world/entity/EntityFactory.h"

#include "nbt/CompoundTag.h"
#include "support/ChunkNeighborhood.h"
#include "util/Random.h"
#include "world/entity/Entity.h"
#include "world/entity/Mob.h"
#include "world/entity/item/ItemEntity.h"
#include "world/level/biome/MobSpawnerData.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

TEST(EntityFactoryTest, EveryKindIsMadeByItsTypeAndItsSaveId) {
    ChunkNeighborhood world({.radius = 0});
    TileSource& region = *world.region;
    int32_t mobs = 0;
    int32_t others = 0;
    for (const EntityFactory::Row& row : EntityFactory::rows()) {
        SCOPED_TRACE(row.type);
        // The low byte is the save id: 0x170C & 0xFF is 0x0C, so a pig is saved as 12.
        const int32_t saveId = row.type & 0xFF;
        // A row without a maker is listed but cannot be built, so both calls answer null and it
        // counts in neither total.
        if (row.maker == nullptr) {
            EXPECT_EQ(EntityFactory::createEntity(row.type, region, Vec3(), Vec2()), nullptr);
            EXPECT_EQ(EntityFactory::createNonMobEntity(saveId, region), nullptr);
            continue;
        }
        if (row.mob) {
            ++mobs;
            // Asked by the low byte alone, the mob must still report the full type with its high
            // bits.
            for (const EntityType asked : {row.type, saveId}) {
                const std::unique_ptr<Mob> mob =
                    EntityFactory::createEntity(asked, region, Vec3(1, 70, 2), Vec2(10, 45));
                ASSERT_NE(mob, nullptr);
                EXPECT_EQ(mob->getEntityTypeId(), row.type);
                EXPECT_EQ(mob->getPos(), Vec3(1, 70, 2));
                // The rotation pair holds pitch first, so Vec2(10, 45) gives xRot 10 and yRot 45.
                EXPECT_EQ(mob->yRot, 45.0f);
                EXPECT_EQ(mob->xRot, 10.0f);
            }
            EXPECT_EQ(EntityFactory::createNonMobEntity(saveId, region), nullptr);
        } else {
            ++others;
            const std::unique_ptr<Entity> entity = EntityFactory::createNonMobEntity(saveId, region);
            ASSERT_NE(entity, nullptr);
            EXPECT_EQ(entity->getEntityTypeId(), row.type);
            EXPECT_EQ(EntityFactory::createEntity(saveId, region, Vec3(), Vec2()), nullptr);
        }
        // What one saves, the factory makes again.
        const std::unique_ptr<Entity> made = row.mob ? std::unique_ptr<Entity>(EntityFactory::createEntity(
                                                           row.type, region, Vec3(3, 64, 3), Vec2()))
                                                     : EntityFactory::createNonMobEntity(saveId, region);
        if (auto* item = dynamic_cast<ItemEntity*>(made.get())) {
            item->item = ItemInstance(*Tile::stone, 1, 0); // an empty stack loads as nothing
        }
        CompoundTag tag;
        ASSERT_TRUE(made->save(tag));
        const std::unique_ptr<Entity> loaded = EntityFactory::loadEntity(&tag, region);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->getEntityTypeId(), row.type);
    }
    // The loop accepts whatever rows it finds; the totals catch a row that is added, dropped or
    // moved between the two kinds.
    EXPECT_EQ(mobs, 25);
    EXPECT_EQ(others, 16);

    // Categories, the player and unknown codes make nothing.
    for (const EntityType type : {0x1700, 0xB00, 0x100, 0x13F, 63, 0, 1, 18, 95}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(EntityFactory::createEntity(type, region, Vec3(), Vec2()), nullptr);
        EXPECT_EQ(EntityFactory::createNonMobEntity(type, region), nullptr);
    }
}

TEST(EntityFactoryTest, NamesOfTheKinds) {
    struct Case {
        EntityType type;
        const char* name;
    };
    // 0xB26 and 38 share the low byte 0x26 and therefore the name, while 0x1700 has the low byte
    // 0, which names nothing.
    for (const Case& c : {Case{0xB26, "Enderman"}, Case{38, "Enderman"}, Case{0x170A, "Chicken"},
                          Case{0x13F, "Player"}, Case{63, "Player"}, Case{64, "unknown"},
                          Case{0x1700, "unknown"}, Case{0x30B2C, "ZombieVillager"}}) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(EntityFactory::getEntityTypeName(c.type), c.name);
    }
    EXPECT_EQ(EntityFactory::getEntityNameKey(0x30B20), "entity.Zombie");
}

TEST(EntityFactoryTest, SavedEntitiesAreMadeByTheirId) {
    ChunkNeighborhood world({.radius = 0});
    TileSource& region = *world.region;
    EXPECT_EQ(EntityFactory::loadEntity(nullptr, region), nullptr);
    CompoundTag tag;
    EXPECT_EQ(EntityFactory::loadEntity(&tag, region), nullptr) << "no id";
    for (const int32_t id : {-1, 63, 0, 91, 200}) {
        SCOPED_TRACE(id);
        tag.putInt("id", id);
        EXPECT_EQ(EntityFactory::loadEntity(&tag, region), nullptr);
    }
    tag.putString("id", "Pig");
    EXPECT_EQ(EntityFactory::loadEntity(&tag, region), nullptr) << "an id that is not an int reads as 0";
    tag.putInt("id", 12);
    const std::unique_ptr<Entity> pig = EntityFactory::loadEntity(&tag, region);
    ASSERT_NE(pig, nullptr);
    EXPECT_EQ(pig->getEntityTypeId(), 0x170C);

    // A spawned mob faces 360 times a float of the level's generator.
    Random expected = world.level.random;
    const std::unique_ptr<Mob> cow = EntityFactory::createSpawnedEntity(0x170B, region, Vec3(4, 65, 4));
    ASSERT_NE(cow, nullptr);
    // The copy was taken before the spawn drew from the level's generator, so its next float is
    // the one the spawn used.
    EXPECT_EQ(cow->yRot, expected.nextFloat() * 360.0f);
    EXPECT_EQ(cow->xRot, 0.0f);
}

TEST(EntityFactoryTest, WeightedPicksSkipEntriesOfNoWeight) {
    const std::vector<MobSpawnerData> entries{{10, 1, 1, 1}, {0, 2, 1, 1}, {5, 3, 1, 1}};
    std::vector<int32_t> picked(4, 0);
    for (uint32_t seed = 0; seed < 300; ++seed) {
        Random random(seed);
        Random copy(seed);
        // The weights 10, 0 and 5 add up to 15: a draw of 0 to 9 lands on type 1 and 10 to 14 on
        // type 3, which leaves no value for the entry of weight 0.
        const uint32_t r = copy._genRandInt32() % 15u;
        const MobSpawnerData* entry = EntityFactory::pickWeighted(random, entries);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->type, r < 10 ? 1 : 3);
        ++picked[static_cast<size_t>(entry->type)];
    }
    EXPECT_EQ(picked[2], 0);
    Random random(1);
    EXPECT_EQ(EntityFactory::pickWeighted(random, {}), nullptr);
    const Random before = random;
    EXPECT_EQ(EntityFactory::pickWeighted(random, {{0, 1, 1, 1}}), nullptr);
    // Equal next draws show that the refused pick did not advance the generator, so later random
    // results do not shift.
    EXPECT_EQ(Random(before)._genRandInt32(), random._genRandInt32()) << "no draw for a total of 0";
}
