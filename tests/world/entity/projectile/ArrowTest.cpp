/*
 * Checks how an arrow flies, sticks, hurts, gets picked up and is saved, by ticking single arrows
 * in a small host level. The fixture builds the stone floor, the player and a listener that
 * records sounds and particles. Most tests build an arrow with `flying`, which the test itself
 * owns, so its fields can still be read after it is marked removed. Targets come from `mobAt` and
 * belong to the level. Loops over a local `Case` table reset the listener, the tiles or the mob
 * between passes, because the level lives for the whole test.
 */
#include "world/entity/projectile/Arrow.h"

#include "nbt/CompoundTag.h"
#include "support/ChunkNeighborhood.h"
#include "support/EffectsListener.h"
#include "support/ItemTestEnvironment.h"
#include "support/TestEntity.h"
#include "support/TestPlayer.h"
#include "world/entity/EntityRandom.h"
#include "world/entity/item/PrimedTnt.h"
#include "world/item/Item.h"
#include "world/item/ItemInstance.h"
#include "world/item/enchanting/ItemEnchantSet.h"
#include "world/level/Spawner.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr FullTile kStone{1, 0};
constexpr FullTile kWater{9, 0};

// A mob that refuses every hit.
class RefusingMob : public TestMob {
public:
    using TestMob::TestMob;
    // The base call still records damage and cause, so a test can see that the hit was offered
    // although the arrow is told it was refused.
    bool hurt(const EntityDamageSource& source, int32_t damage) override {
        TestMob::hurt(source, damage);
        return false;
    }
};

// A host level with a stone floor at y 63 under chunks -1..1 and a player of
// the level standing on it at (8.5, 64, 8.5).
class ArrowTest : public testing::Test {
protected:
    void SetUp() override {
        // A fixed seed makes the scatter and the critical bonus repeatable from run to run.
        // TearDown has to end the seeding, or it would carry over into later tests in the same
        // process.
        EntityRandom::seedForTests(35);
        ItemTestEnvironment::registerItems();
        world.level.addListener(effects);
        world.level.getSpawner().allowMonsters = true;
        // x and z run from -16 to 31, which is exactly the three chunks -1, 0 and 1 on each axis.
        world.fill({-16, 63, -16}, {31, 63, 31}, kStone);
        auto made = TestPlayer::make(world.level, "bruno", 7);
        made->region = world.region.get();
        made->setPos(Vec3(8.5f, 64.0f, 8.5f));
        // The level takes ownership here, so `player` is only borrowed and stays valid as long as
        // the level keeps that player.
        player = &static_cast<TestPlayer&>(world.level.addPlayer(std::move(made)));
    }
    void TearDown() override { EntityRandom::stopSeedingForTests(); }

    // A factory-made arrow at `at` moving by exactly `motion`.
    std::unique_ptr<Arrow> flying(const Vec3& at, const Vec3& motion) {
        // The arrow is never added to the level, so nothing moves it except the test's own calls
        // to tick(). The motion is written last and is therefore exact, with no scatter.
        auto arrow = std::make_unique<Arrow>(*world.region);
        arrow->moveTo(at.x, at.y, at.z, 0.0f, 0.0f);
        arrow->motion = motion;
        return arrow;
    }
    // A mob of the level standing at `feet`.
    template <class T = TestMob>
    T& mobAt(const Vec3& feet, EntityType type = 0x1710) {
        auto mob = std::make_unique<T>(*world.region, type);
        mob->setPos(feet);
        // The reference is taken before the move, because `mob` is empty afterwards. From then on
        // the level owns the object.
        T& added = *mob;
        EXPECT_TRUE(world.level.addEntity(std::move(mob)));
        return added;
    }
    // Each pair is an enchantment id followed by its level.
    ItemInstance bowWith(std::initializer_list<std::pair<int32_t, int32_t>> enchants) {
        ItemInstance bow(261, 1, 0);
        ItemEnchantSet set(32);
        for (const auto& [id, level] : enchants) {
            set.addEnchant({id, level});
        }
        bow.applyEnchants(set);
        return bow;
    }
    // Counts exact name matches among the sounds recorded so far. Tests that loop over cases clear
    // `effects` first, or earlier passes would be counted too.
    int32_t count(const std::string& sound) const {
        const std::vector<std::string> names = effects.soundNames();
        return static_cast<int32_t>(std::count(names.begin(), names.end(), sound));
    }

    // Declared before `world` so that it is destroyed after it: the level never holds a listener
    // that is already gone.
    EffectsListener effects;
    ChunkNeighborhood world{{.radius = 1}};
    TestPlayer* player = nullptr;
};

} // namespace

TEST_F(ArrowTest, FlightMovesThenSlowsAndFalls) {
    struct Case {
        const char* name;
        bool water;
        bool critical;
        float drag;
        int32_t bubbles;
        int32_t crits;
    };
    // `drag` is the factor left on the speed after one tick: 0.5 becomes 0.495 in air and 0.3 in
    // water.
    for (const Case& c : {Case{"air", false, false, 0.99f, 0, 0}, Case{"water", true, false, 0.6f, 4, 0},
                          Case{"critical", false, true, 0.99f, 0, 4}}) {
        SCOPED_TRACE(c.name);
        // Every pass refills the box, so the water of the second case is gone again before the
        // critical case flies through it.
        world.fill({0, 70, 0}, {15, 72, 15}, c.water ? kWater : FullTile::AIR);
        effects.clear();
        std::unique_ptr<Arrow> arrow = flying({2.5f, 70.5f, 8.5f}, {0.5f, 0.0f, 0.0f});
        arrow->critical = c.critical;
        arrow->yRot = 10.0f;
        arrow->tick();
        // The full 0.5 is travelled (2.5 to 3.0) although the speed is lower afterwards, so the
        // move comes before the drag.
        EXPECT_FLOAT_EQ(arrow->pos.x, 3.0f);
        EXPECT_FLOAT_EQ(arrow->motion.x, 0.5f * c.drag);
        // The same -0.05 in air and water shows that gravity is subtracted after the drag. The
        // other way round, water would leave -0.03.
        EXPECT_FLOAT_EQ(arrow->motion.y, -0.05f);
        EXPECT_EQ(effects.count(ParticleType::Bubble), c.bubbles);
        EXPECT_EQ(effects.count(static_cast<ParticleType>(2)), c.crits);
        // Flying along +x is a heading of 90, so 80 degrees are missing from 10 and one tick turns
        // the arrow to 26.
        EXPECT_FLOAT_EQ(arrow->yRot, 10.0f + 80.0f * 0.2f) << "eases a fifth of the way to the heading";
    }
}

TEST_F(ArrowTest, ABowArrowLeavesTheShootersEyesWithTheBowsEnchantments) {
    player->yRot = 0.0f;
    player->xRot = 0.0f;
    // The expectations below tie id 18 to power 5 and id 19 to punch 2. The differing levels would
    // expose a mix-up of the two.
    const ItemInstance bow = bowWith({{18, 5}, {19, 2}, {20, 1}, {21, 1}});
    Arrow arrow(*player, 2.0f, &bow);
    EXPECT_TRUE(arrow.player);
    EXPECT_EQ(arrow.getSourceUniqueId(), player->uniqueId);
    // A draw of 2.0 gives a speed of about 3. The scatter changes the length a little, hence the
    // wide tolerance here and the lower bound of 2.8 on z.
    EXPECT_NEAR(arrow.motion.length(), 3.0f, 0.15f) << "a full draw flies at 3";
    EXPECT_GT(arrow.motion.z, 2.8f) << "yaw 0 looks along +z";
    EXPECT_NEAR(arrow.pos.y, player->pos.y + player->getHeadHeight() - 0.1f, 1e-4f);
    // The start lies 0.16 to the side of the shooter, which at yaw 0 is towards -x, and 0.1 below
    // the eyes.
    EXPECT_NEAR(arrow.pos.x, 8.5f - 0.16f, 1e-4f);
    EXPECT_EQ(arrow.entityData.getByte(Arrow::kDataPower), 5);
    EXPECT_EQ(arrow.entityData.getByte(Arrow::kDataPunch), 2);
    EXPECT_TRUE(arrow.hasInfinity());
    EXPECT_EQ(arrow.fireTicks, 2000) << "a flame bow's arrow burns for its whole flight";

    // A null bow is a valid argument: the arrow then carries no power and does not burn.
    Arrow plain(*player, 2.0f, nullptr);
    EXPECT_EQ(plain.entityData.getByte(Arrow::kDataPower), 0);
    EXPECT_FALSE(plain.isOnFire());
}

TEST_F(ArrowTest, TheAimedArrowLiftsItsAimAndAnOverheadTargetGetsNone) {
    TestMob& skeleton = mobAt({0.5f, 64.0f, 0.5f});
    TestMob& target = mobAt({10.5f, 64.0f, 0.5f});
    // The last argument is the scatter. Zero makes the motion exact enough to compare with a
    // tolerance of 1e-5.
    Arrow arrow(skeleton, target, 1.6f, 0.0f);
    EXPECT_FALSE(arrow.player);
    EXPECT_EQ(arrow.getSourceUniqueId(), skeleton.uniqueId);
    // The arrow starts one block from the skeleton towards the target, at 0.5 + 1, not inside the
    // skeleton.
    EXPECT_FLOAT_EQ(arrow.pos.x, 1.5f);
    // (10, -0.6 + 10 * 0.2, 0) at 1.6.
    const float length = std::sqrt(100.0f + 1.4f * 1.4f);
    // The length is about 10.1, so the motion comes to roughly (1.58, 0.22, 0). The lift of 2 is a
    // fifth of the horizontal distance of 10.
    EXPECT_NEAR(arrow.motion.x, 10.0f / length * 1.6f, 1e-5f);
    EXPECT_NEAR(arrow.motion.y, 1.4f / length * 1.6f, 1e-5f);
    EXPECT_NEAR(arrow.motion.z, 0.0f, 1e-6f);

    TestMob& above = mobAt({0.5f, 70.0f, 0.5f});
    // Same x and z as the skeleton means a horizontal distance of 0, so there is no direction to
    // aim along. The motion stays exactly zero, even with a scatter of 4.
    Arrow none(skeleton, above, 1.6f, 4.0f);
    EXPECT_EQ(none.motion, Vec3());
}

TEST_F(ArrowTest, ItSticksInATileShakesAndGoesAfterAMinute) {
    world.fill({0, 65, 12}, {15, 75, 12}, kStone);
    std::unique_ptr<Arrow> arrow = flying({8.5f, 70.5f, 9.5f}, {0.0f, 0.0f, 1.0f});
    arrow->critical = true;
    // From z 9.5 the arrow reaches 10.5, then 11.49, and meets the wall at 12 in the third tick.
    // The bound of 5 only keeps a miss from looping on.
    for (int i = 0; i < 5 && !arrow->inGround; ++i) {
        arrow->tick();
    }
    ASSERT_TRUE(arrow->inGround);
    // The arrow has dropped to about y 70.4 on the way, which is still tile row 70.
    EXPECT_EQ(arrow->stuckTile, TilePos(8, 70, 12));
    EXPECT_EQ(arrow->stuckTileValue, kStone);
    EXPECT_EQ(arrow->shake, Arrow::kShakeTime);
    EXPECT_FALSE(arrow->critical);
    EXPECT_EQ(count("random.bowhit"), 1);
    EXPECT_GT(arrow->pos.z, 11.9f);
    EXPECT_LT(arrow->pos.z, 12.0f) << "backed off the face";

    const float z = arrow->pos.z;
    for (int i = 0; i < 3; ++i) {
        arrow->tick();
    }
    EXPECT_EQ(arrow->shake, Arrow::kShakeTime - 3);
    // Compared exactly: a stuck arrow must not drift at all, not even by a rounding error.
    EXPECT_EQ(arrow->pos.z, z);
    EXPECT_EQ(arrow->motion, Vec3());
    EXPECT_FLOAT_EQ(arrow->getShadowRadius(), 0.0f);
    // The loop ends only because ticks spent in the tile raise `life`. It stops one short of the
    // limit, so that the next tick is the one that removes the arrow.
    while (arrow->life < Arrow::kLifespan - 1) {
        arrow->tick();
    }
    EXPECT_FALSE(arrow->removed);
    arrow->tick();
    EXPECT_TRUE(arrow->removed);
}

TEST_F(ArrowTest, AnArrowWhoseTileGoesFliesAgain) {
    world.fill({8, 70, 12}, {8, 70, 12}, kStone);
    std::unique_ptr<Arrow> arrow = flying({8.5f, 70.5f, 10.5f}, {0.0f, 0.0f, 1.0f});
    arrow->tick();
    arrow->tick();
    ASSERT_TRUE(arrow->inGround);
    // Any value other than 0 would do. It makes the reset to 0 below visible.
    arrow->life = 50;
    world.fill({8, 70, 12}, {8, 70, 12}, FullTile::AIR);
    // The tile no longer equals the one the arrow remembers, and the tick answers by releasing it
    // and starting both counters afresh.
    arrow->tick();
    EXPECT_FALSE(arrow->inGround);
    EXPECT_EQ(arrow->life, 0);
    EXPECT_EQ(arrow->flightTime, 0);
    const float y = arrow->pos.y;
    // A tick moves first and applies gravity afterwards, so a second tick is needed for the new
    // downward speed to reach the position.
    arrow->tick();
    arrow->tick();
    EXPECT_LT(arrow->pos.y, y) << "falls out";
}

TEST_F(ArrowTest, ABurningArrowInTntPrimesIt) {
    const TilePos tnt(8, 64, 12);
    world.fill(tnt, tnt, FullTile(Tile::tnt->id, 0));
    std::unique_ptr<Arrow> arrow = flying({8.5f, 64.5f, 11.95f}, {});
    // The stuck state is written by hand instead of being flown into. The remembered value must
    // equal the tile that is really there, or the tick would release the arrow.
    arrow->inGround = true;
    arrow->stuckTile = tnt;
    arrow->stuckTileValue = FullTile(Tile::tnt->id, 0);
    arrow->setOnFire(5);
    // The primed TNT takes its owner from this id, which is what the search below compares with
    // the player's.
    arrow->entityData.set<int64_t>(Arrow::kDataOwner, player->getOrCreateUniqueID());
    arrow->tick();
    // The block is replaced by an entity in the same tick: the tile reads 0 and the fuse sound
    // plays once.
    EXPECT_EQ(world.region->getTile(tnt), 0);
    EXPECT_EQ(count("random.fuse"), 1);
    const std::vector<Entity*> found =
        world.region->getEntities(nullptr, AABB(0.0f, 60.0f, 0.0f, 16.0f, 70.0f, 16.0f));
    EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](Entity* e) {
        return e->getEntityTypeId() == PrimedTnt::kType &&
               static_cast<PrimedTnt*>(e)->owner == player->uniqueId;
    })) << "lit by the arrow, credited to its shooter";
    arrow->tick();
    EXPECT_FALSE(arrow->inGround) << "the tile is gone";
}

TEST_F(ArrowTest, DamageGrowsWithSpeedAndPowerAndCriticalAddsUpToHalf) {
    struct Case {
        int8_t power;
        int32_t damage;
    };
    // Both arrows fly at speed 3, so the step from 6 to 14 comes from the power level alone.
    for (const Case& c : {Case{0, 6}, Case{5, 14}}) {
        SCOPED_TRACE(c.power);
        TestMob& target = mobAt({8.5f, 64.0f, 12.0f});
        std::unique_ptr<Arrow> arrow = flying({8.5f, 65.0f, 8.5f}, {0.0f, 0.0f, 3.0f});
        arrow->entityData.set<int8_t>(Arrow::kDataPower, c.power);
        // The path runs from z 8.5 to 11.5, half a block short of the mob's centre at 12. The
        // arrow hits the near side of its box.
        arrow->tick();
        EXPECT_EQ(target.hurtDamage, c.damage);
        EXPECT_EQ(target.hurtCause, EntityDamageSource::kCauseProjectile);
        EXPECT_EQ(target.arrowCount, 1);
        EXPECT_TRUE(arrow->removed);
        // Without this the next pass would have two mobs on the same spot, and the arrow could hit
        // the old one.
        target.remove();
    }
    // A set keeps the distinct damages in order, so its first element is the smallest and its last
    // the largest.
    std::set<int32_t> critical;
    for (int i = 0; i < 24; ++i) {
        TestMob& target = mobAt({8.5f, 64.0f, 12.0f});
        std::unique_ptr<Arrow> arrow = flying({8.5f, 65.0f, 8.5f}, {0.0f, 0.0f, 3.0f});
        arrow->critical = true;
        arrow->tick();
        critical.insert(target.hurtDamage);
        target.remove();
    }
    // The bonus on the base damage of 6 lies between 0 and 4. At least three different totals in
    // 24 shots show that it is rolled and not fixed.
    EXPECT_GE(*critical.begin(), 6);
    EXPECT_LE(*critical.rbegin(), 10);
    EXPECT_GT(critical.size(), 2u);
}

TEST_F(ArrowTest, InfinityLeavesNoStuckArrowAndFlameSetsAllButEndermenAlight) {
    struct Case {
        const char* name;
        EntityType type;
        bool infinity;
        bool burning;
        int32_t stuck;
        int32_t fire;
    };
    // 5 seconds of fire are 100 ticks on the target. The last case differs from the third only in
    // the entity type, so the missing fire is due to that alone.
    for (const Case& c :
         {Case{"plain", 0x1710, false, false, 1, 0}, Case{"infinity", 0x1710, true, false, 0, 0},
          Case{"burning", 0x1710, false, true, 1, 100}, Case{"burning enderman", 0xB26, false, true, 1, 0}}) {
        SCOPED_TRACE(c.name);
        effects.clear();
        TestMob& target = mobAt({8.5f, 64.0f, 12.0f}, c.type);
        std::unique_ptr<Arrow> arrow = flying({8.5f, 65.0f, 8.5f}, {0.0f, 0.0f, 3.0f});
        arrow->entityData.set<int8_t>(Arrow::kDataInfinity, c.infinity ? 1 : 0);
        if (c.burning) {
            arrow->setOnFire(5);
        }
        arrow->tick();
        EXPECT_EQ(target.arrowCount, c.stuck);
        EXPECT_EQ(target.fireTicks, c.fire);
        // The sound does not depend on whether an arrow stays in the mob: it plays for infinity as
        // well.
        EXPECT_EQ(count("random.bowhit"), 1);
        target.remove();
    }
}

TEST_F(ArrowTest, ARefusedHitBouncesBackAtATenth) {
    RefusingMob& target = mobAt<RefusingMob>({8.5f, 64.0f, 12.0f});
    std::unique_ptr<Arrow> arrow = flying({8.5f, 65.0f, 8.5f}, {0.0f, 0.0f, 3.0f});
    arrow->yRot = arrow->yRotO = 10.0f;
    // Set to a value other than 0 so that the reset after the bounce can be seen.
    arrow->flightTime = 3;
    arrow->tick();
    EXPECT_EQ(target.hurtDamage, 6);
    EXPECT_FALSE(arrow->removed);
    EXPECT_EQ(arrow->flightTime, 0);
    // The motion of 3 is turned round and cut to a tenth, -0.3, and the arrow still moves in the
    // same tick. It moves from where it began, 8.5, to 8.2, not from the point of the hit.
    EXPECT_FLOAT_EQ(arrow->pos.z, 8.5f - 0.3f);
    EXPECT_FLOAT_EQ(arrow->motion.z, -0.3f * 0.99f);
    EXPECT_EQ(target.arrowCount, 0);
}

TEST_F(ArrowTest, TheShooterIsSafeFromItsArrowForFourTicks) {
    // 3 and 4 are the two sides of the limit: a flight that starts at 0 spares its shooter for
    // four ticks and can hit in the fifth.
    for (const auto& [flown, hit] :
         std::vector<std::pair<int32_t, bool>>{{0, false}, {3, false}, {4, true}}) {
        SCOPED_TRACE(flown);
        TestMob& shooter = mobAt({8.5f, 64.0f, 12.0f});
        std::unique_ptr<Arrow> arrow = flying({8.5f, 65.0f, 8.5f}, {0.0f, 0.0f, 3.0f});
        arrow->entityData.set<int64_t>(Arrow::kDataOwner, shooter.getOrCreateUniqueID());
        arrow->flightTime = flown;
        arrow->tick();
        EXPECT_EQ(arrow->removed, hit);
        // -1 is what a mob that has not been hurt reports.
        EXPECT_EQ(shooter.hurtCause, hit ? EntityDamageSource::kCauseProjectile : -1);
        shooter.remove();
    }
}

TEST_F(ArrowTest, OnlyAStillPlayersArrowIsPickedUpAndInfinityGivesNothing) {
    Item& stick = *Item::items[280];
    struct Case {
        const char* name;
        bool fromPlayer;
        int32_t shake;
        bool infinity;
        bool full;
        bool removed;
        int32_t arrows;
    };
    // An infinity arrow vanishes with the pop but adds no item, while a full inventory leaves the
    // arrow lying where it is.
    for (const Case& c :
         {Case{"player's", true, 0, false, false, true, 1},
          Case{"skeleton's", false, 0, false, false, false, 0},
          Case{"shaking", true, 2, false, false, false, 0}, Case{"infinity", true, 0, true, false, true, 0},
          Case{"full inventory", true, 0, false, true, false, 0}}) {
        SCOPED_TRACE(c.name);
        // Every slot is rewritten in each pass, so the arrow won in the first case is not counted
        // again. A single stick per slot is enough to fill the inventory, because an arrow cannot
        // stack onto it.
        for (int32_t slot = Inventory::kLinkCount; slot < player->inventory.getContainerSize(); ++slot) {
            ItemInstance one(stick, 1, 0);
            player->inventory.setItem(slot, c.full ? &one : nullptr);
        }
        effects.clear();
        std::unique_ptr<Arrow> arrow = flying(player->pos, {});
        arrow->inGround = true;
        arrow->player = c.fromPlayer;
        arrow->shake = c.shake;
        arrow->entityData.set<int8_t>(Arrow::kDataInfinity, c.infinity ? 1 : 0);
        // Called directly, so the result depends on the arrow's state and the inventory and not on
        // any collision.
        arrow->playerTouch(*player);
        EXPECT_EQ(arrow->removed, c.removed);
        EXPECT_EQ(count("random.pop"), c.removed ? 1 : 0);
        int32_t arrows = 0;
        for (int32_t slot = Inventory::kLinkCount; slot < player->inventory.getContainerSize(); ++slot) {
            const ItemInstance* held = player->inventory.getItem(slot);
            arrows += held != nullptr && held->getId() == Arrow::kArrowItem ? held->count : 0;
        }
        EXPECT_EQ(arrows, c.arrows);
    }

    // This arrow meets the other conditions, a player's and not shaking, so only `inGround` being
    // unset can keep it from being taken.
    std::unique_ptr<Arrow> flyingArrow = flying(player->pos, {});
    flyingArrow->player = true;
    flyingArrow->playerTouch(*player);
    EXPECT_FALSE(flyingArrow->removed) << "not while flying";
}

TEST_F(ArrowTest, SavingKeepsPowerAndPunchButFlameAndInfinityAsFlags) {
    Arrow arrow(*world.region);
    arrow.stuckTile = TilePos(-3, 70, 12);
    // 200 does not fit a signed byte and is stored as -56. Loading has to read it as unsigned to
    // get 200 back.
    arrow.stuckTileValue = FullTile(200, 5);
    arrow.shake = 5;
    arrow.inGround = true;
    arrow.player = true;
    arrow.entityData.set<int8_t>(Arrow::kDataPower, 4);
    arrow.entityData.set<int8_t>(Arrow::kDataPunch, 2);
    // Flame 3 and infinity 2 are above 1 on purpose: both come back as 1, while power 4 and punch
    // 2 keep their level.
    arrow.entityData.set<int8_t>(Arrow::kDataFlame, 3);
    arrow.entityData.set<int8_t>(Arrow::kDataInfinity, 2);
    arrow.entityData.set<int64_t>(Arrow::kDataOwner, 77);
    CompoundTag tag;
    arrow.addAdditionalSaveData(tag);
    EXPECT_EQ(tag.getByte("enchantFlame"), 1);
    EXPECT_EQ(tag.getByte("inTile"), static_cast<int8_t>(200));

    Arrow loaded(*world.region);
    loaded.readAdditionalSaveData(tag);
    EXPECT_EQ(loaded.stuckTile, TilePos(-3, 70, 12));
    EXPECT_EQ(loaded.stuckTileValue, FullTile(200, 5));
    EXPECT_EQ(loaded.shake, 5);
    EXPECT_TRUE(loaded.inGround);
    EXPECT_TRUE(loaded.player);
    EXPECT_EQ(loaded.entityData.getByte(Arrow::kDataPower), 4);
    EXPECT_EQ(loaded.entityData.getByte(Arrow::kDataPunch), 2);
    EXPECT_EQ(loaded.entityData.getByte(Arrow::kDataFlame), 1);
    EXPECT_EQ(loaded.entityData.getByte(Arrow::kDataInfinity), 1);
    EXPECT_EQ(loaded.getSourceUniqueId(), 77);

    // The keys are right but the types are int and short, so the loader must not take the 1 from
    // either. The owner key is absent and reads as 0.
    CompoundTag odd;
    odd.putInt("inGround", 1);
    odd.putShort("player", 1);
    Arrow defaults(*world.region);
    defaults.readAdditionalSaveData(odd);
    EXPECT_FALSE(defaults.inGround) << "keys of another type read as 0";
    EXPECT_FALSE(defaults.player);
    EXPECT_EQ(defaults.getSourceUniqueId(), 0);
}
