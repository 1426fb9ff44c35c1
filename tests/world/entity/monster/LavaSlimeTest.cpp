/*
 * Checks the lava slime as a variant of the slime: its size decides health, damage, armour, jump
 * and sounds, while lava, fire and falls leave it unhurt. The fixture keeps one live cube in a
 * small world at difficulty 2, and tests that depend on its stats call setSlimeSize first, because
 * the stats follow from the size. Random results are checked by reseeding the mob's own generator
 * before the call and collecting the outcomes in a set.
 */
#include "world/entity/monster/LavaSlime.h"

#include "support/GoalWorld.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/EntityFactory.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace {

// Writes down the items it drops instead of making item entities.
class DroppingLavaSlime : public LavaSlime {
public:
    using LavaSlime::LavaSlime;
    // Adds up magma cream alone; a drop with another id adds 0. The total keeps growing until a
    // test resets it.
    ItemEntity* spawnAtLocation(int32_t itemId, int32_t count) override {
        dropped += itemId == kMagmaCreamId ? count : 0;
        return nullptr;
    }
    int32_t dropped = 0;
};

class LavaSlimeTest : public testing::Test {
protected:
    LavaSlimeTest() : cube(world.add<LavaSlime>(Vec3(0.5f, GoalWorld::kFeet, 0.5f))) {
        world.level.difficulty = 2;
    }

    // Must stay declared before cube: members are initialised in this order, and cube refers to an
    // entity that world creates.
    GoalWorld world;
    LavaSlime& cube;
};

} // namespace

TEST_F(LavaSlimeTest, SizeSetsDamageArmourAndJump) {
    struct Case {
        int32_t size;
        float damage;
        int32_t armor;
        float jump;
        const char* hop;
        const char* hurt;
    };
    // Damage is size + 2, armour 3 * size and jump speed 0.42 + 0.1 * size, so size 4 gives 6, 12
    // and 0.82. The small sounds belong to size 1; the larger sizes share the big ones.
    for (const Case& c : {Case{1, 3.0f, 3, 0.52f, "mob.magmacube.small", "mob.slime.small"},
                          Case{2, 4.0f, 6, 0.62f, "mob.magmacube.big", "mob.slime.big"},
                          Case{4, 6.0f, 12, 0.82f, "mob.magmacube.big", "mob.slime.big"}}) {
        SCOPED_TRACE(c.size);
        cube.setSlimeSize(c.size);
        EXPECT_EQ(cube.getAttribute(SharedAttributes::attackDamage).getCurrentValue(), c.damage);
        EXPECT_EQ(cube.getArmorValue(), c.armor);
        EXPECT_EQ(cube.getHealth(), static_cast<float>(c.size * c.size));
        // Clears the speed left by the previous size, so that y shows this jump alone.
        cube.motion = Vec3();
        cube.jumpFromGround();
        EXPECT_FLOAT_EQ(cube.motion.y, c.jump);
        EXPECT_STREQ(cube.getSquishSound(), c.hop);
        EXPECT_STREQ(cube.getHurtSound(), c.hurt);
        EXPECT_TRUE(cube.canDamagePlayer());
    }
    EXPECT_EQ(cube.rendererId, 16);
    EXPECT_EQ(cube.getTexture(), "mob/magmacube.png");
    EXPECT_EQ(cube.landingParticle, 5);
    // The factory returns a plain Mob pointer, so the cast is what proves which class the type id
    // leads to.
    std::unique_ptr<Mob> made = EntityFactory::createEntity(0xB2A, *world.region, Vec3(), Vec2());
    ASSERT_NE(dynamic_cast<LavaSlime*>(made.get()), nullptr);
    EXPECT_EQ(EntityFactory::getEntityTypeName(0xB2A), "LavaSlime");
}

TEST_F(LavaSlimeTest, SizeOneHurtsATouchingPlayer) {
    cube.setSlimeSize(1);
    Player& player = world.addPlayer(Vec3(3.5f, GoalWorld::kFeet, 0.5f));
    // Moved onto the cube only now, and nothing ticks in between, so the one touch that counts is
    // the explicit call below.
    player.setPos(Vec3(cube.pos.x + 0.3f, cube.pos.y + 0.3f, cube.pos.z));
    const float health = player.getHealth();
    cube.playerTouch(player);
    EXPECT_EQ(player.getHealth(), health - 3.0f);
}

TEST_F(LavaSlimeTest, LavaFireAndFallsDoNoHarm) {
    cube.setSlimeSize(2);
    world.fill({-2, 64, -2}, {2, 66, 2}, FullTile(Tile::stillLava->id, 0));
    cube.setPos(Vec3(0.5f, GoalWorld::kFeet, 0.5f));
    // Serves as the control: it stands in the same lava for the same 30 ticks. Its health starts
    // at 4 * 4 = 16 and must fall, which shows that the lava really burns.
    Slime& plain = world.add<Slime>(Vec3(1.5f, GoalWorld::kFeet, 1.5f));
    plain.setSlimeSize(4);
    for (int i = 0; i < 30; ++i) {
        cube.tickInRegion(*world.region);
        plain.tickInRegion(*world.region);
    }
    EXPECT_LT(plain.getHealth(), 16.0f) << "a plain slime burns there";
    EXPECT_FALSE(cube.isInLava());
    EXPECT_FALSE(cube.isOnFire());
    EXPECT_EQ(cube.getHealth(), 4.0f);
    // A fall of 30 against a health of 2 * 2 = 4, so even a small share of the damage would show.
    cube.causeFallDamage(30.0f);
    EXPECT_EQ(cube.getHealth(), 4.0f);
    EXPECT_TRUE(cube.fireImmune);
    EXPECT_EQ(cube.getBrightness(1.0f), 1.0f);
}

TEST_F(LavaSlimeTest, JumpsLessOftenAndSquishesLonger) {
    std::set<int32_t> delays;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        cube.random.setSeed(seed);
        // A twin generator with the same seed predicts the single draw behind the delay. A draw of
        // 7 modulo 20 gives 40 + 4 * 7 = 68, and the largest, 19, gives 116.
        Random expected(seed);
        const int32_t delay = cube.getJumpDelay();
        EXPECT_EQ(delay, 40 + 4 * static_cast<int32_t>(expected._genRandInt32() % 20u));
        EXPECT_GE(delay, 40);
        EXPECT_LE(delay, 116);
        delays.insert(delay);
    }
    EXPECT_GT(delays.size(), 10u);
    cube.targetSquish = 1.0f;
    cube.decreaseSquish();
    EXPECT_FLOAT_EQ(cube.targetSquish, 0.9f);
}

TEST_F(LavaSlimeTest, MagmaCreamFromSizeTwo) {
    DroppingLavaSlime& dropping = world.add<DroppingLavaSlime>(Vec3(4.5f, GoalWorld::kFeet, 4.5f));
    struct Case {
        int32_t size, looting, most;
    };
    // Size 1 drops nothing even with looting 3. From size 2 on the most is 1 + looting, so looting
    // 2 allows 3, but looting -1 still allows 1.
    for (const Case& c : {Case{1, 3, 0}, Case{2, 0, 1}, Case{4, -1, 1}, Case{4, 2, 3}}) {
        std::set<int32_t> counts;
        for (uint32_t seed = 1; seed <= 60; ++seed) {
            SCOPED_TRACE(testing::Message()
                         << "size " << c.size << " looting " << c.looting << " seed " << seed);
            dropping.setSlimeSize(c.size);
            dropping.random.setSeed(seed);
            dropping.dropped = 0;
            dropping.dropDeathLoot(c.looting);
            counts.insert(dropping.dropped);
        }
        // A std::set is sorted, so its first element is the smallest drop seen and its last the
        // largest.
        EXPECT_EQ(*counts.begin(), 0);
        EXPECT_EQ(*counts.rbegin(), c.most);
    }
}

TEST_F(LavaSlimeTest, SpawnsInAnyLightWhereFree) {
    world.setDay(true);
    LavaSlime checked(*world.region);
    checked.setSlimeSize(2);
    const Vec3 spot(8.5f, GoalWorld::kFeet, 8.5f);
    struct Case {
        const char* name;
        int32_t difficulty;
        bool mobThere, water, passes;
    };
    for (const Case& c :
         {Case{"free, daylight", 2, false, false, true}, Case{"peaceful", 0, false, false, false},
          Case{"inside a mob", 2, true, false, false}, Case{"in water", 2, false, true, false}}) {
        SCOPED_TRACE(c.name);
        world.level.difficulty = c.difficulty;
        // Also undoes the previous case: with no water wanted, tile id 0 clears the whole box.
        world.fill({7, 64, 7}, {10, 65, 10}, FullTile(c.water ? Tile::stillWater->id : 0, 0));
        GoalMob* blocker = c.mobThere ? &world.add(spot) : nullptr;
        checked.setPos(spot);
        EXPECT_EQ(checked.checkSpawnRules(), c.passes);
        if (blocker != nullptr) {
            blocker->remove();
        }
    }
}

TEST_F(LavaSlimeTest, SplitsIntoLavaSlimes) {
    cube.setSlimeSize(4);
    // Halves size 4 to 2, which brings the damage to 2 + 2 = 4. Index 3 is the child shifted by
    // +0.5 on both x and z.
    std::unique_ptr<Slime> child = cube.createChild(3);
    ASSERT_NE(dynamic_cast<LavaSlime*>(child.get()), nullptr);
    EXPECT_EQ(child->getSlimeSize(), 2);
    EXPECT_EQ(child->getAttribute(SharedAttributes::attackDamage).getCurrentValue(), 4.0f);
    EXPECT_TRUE(child->fireImmune);
    EXPECT_FLOAT_EQ(child->pos.x, cube.pos.x + 0.5f);
    EXPECT_FLOAT_EQ(child->pos.z, cube.pos.z + 0.5f);
}
