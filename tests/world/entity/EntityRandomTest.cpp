/*
 * Checks that test seeding puts the shared generator, the global one and that of each newly made
 * mob at the same start.
 */
#include "world/entity/EntityRandom.h"

#include "support/ChunkNeighborhood.h"
#include "world/entity/EntityFactory.h"
#include "world/entity/Mob.h"

#include <gtest/gtest.h>

#include <memory>

TEST(EntityRandomTest, TestsSeedTheSharedAndGlobalGeneratorsAndEveryNewMobs) {
    ChunkNeighborhood world({.radius = 0});
    EntityRandom::seedForTests(1234);
    Random expected(1234);
    const uint32_t first = expected._genRandInt32();
    EXPECT_EQ(EntityRandom::shared()._genRandInt32(), first);
    EXPECT_EQ(Random::global()._genRandInt32(), first);
    for (const EntityType type : {0x170B, 0xB21}) {
        const std::unique_ptr<Mob> mob = EntityFactory::createEntity(type, *world.region, Vec3(), Vec2());
        EXPECT_EQ(mob->random._genRandInt32(), first) << type;
    }
    // The seeding is static state that outlives this test, so it has to be switched off for the
    // tests that follow.
    EntityRandom::stopSeedingForTests();
}
