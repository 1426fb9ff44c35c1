/*
 * Checks minecart movement tick by tick against exact speeds and positions, then riding,
 * collisions, damage and saving. Carts mostly come from add(), which hands them to the level and
 * returns a reference; tests then set motion, call tick or push directly and compare the result.
 * Since many cases reuse the same spot, each usually removes its cart before the next starts.
 * Rails are laid by writing tile ids and data, where the data selects the shape the cart follows.
 */
#include "world/entity/item/Minecart.h"

#include "nbt/CompoundTag.h"
#include "support/ChunkNeighborhood.h"
#include "support/EffectsListener.h"
#include "support/ScopedItem.h"
#include "support/TestEntity.h"
#include "support/TestPlayer.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/EntityFactory.h"
#include "world/entity/item/ItemEntity.h"
#include "world/entity/item/MinecartRideable.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr TileID kRail = 66;
constexpr TileID kGoldenRail = 27;

// A host level with a stone floor at y 63 under chunks -1..1.
class MinecartTest : public testing::Test {
protected:
    void SetUp() override {
        world.level.getLevelData().gameType = 0;
        world.level.addListener(effects);
        world.fill({-16, 63, -16}, {31, 63, 31}, FullTile(Tile::stone->id, 0));
    }

    // Rails of one shape along x from x0 to x1 at y 64, z 8.
    void track(int x0, int x1, TileID id = kRail, uint8_t data = 1) {
        world.fill({x0, 64, 8}, {x1, 64, 8}, FullTile(id, data));
    }
    Minecart& add(const Vec3& at) {
        std::unique_ptr<Minecart> cart = Minecart::createMinecart(*world.region, at.x, at.y, at.z);
        // The reference is taken before the move and stays usable while the level keeps the cart.
        // EXPECT is used because an ASSERT cannot stand in a function that returns a value.
        Minecart& raw = *cart;
        EXPECT_TRUE(world.level.addEntity(std::move(cart)));
        return raw;
    }
    std::vector<ItemEntity*> drops() {
        std::vector<ItemEntity*> found;
        for (Entity* entity : world.region->getEntities(nullptr, AABB(-16, 0, -16, 32, 128, 32))) {
            // Removed items are skipped because remove() sets a flag and the entity may still be
            // listed in its chunk; counting it would spoil the next case.
            if (auto* item = dynamic_cast<ItemEntity*>(entity); item != nullptr && !item->removed) {
                found.push_back(item);
            }
        }
        return found;
    }

    ChunkNeighborhood world{{.radius = 1}};
    EffectsListener effects;
    // Kept as a member so that it lasts through the whole test: a broken cart drops an item with
    // this id.
    ScopedItem<Item> cartItem{Minecart::kItemId};
};

} // namespace

TEST_F(MinecartTest, TheTrackPointFollowsEachRailShape) {
    struct Case {
        const char* rail;
        TileID id;
        uint8_t data;
        Vec3 at;
        // Empty means that getPos has to return false, either for want of a rail or because a
        // plain rail's data is no shape. A golden rail's 8 bit is masked off first, which makes 9
        // shape 1.
        std::optional<Vec3> point;
    };
    const std::vector<Case> cases = {
        {"straight along z", kRail, 0, {8.3f, 64.2f, 8.9f}, Vec3(8.5f, 64.5f, 8.9f)},
        {"straight along x", kRail, 1, {8.3f, 64.2f, 8.9f}, Vec3(8.3f, 64.5f, 8.5f)},
        {"rising towards +x", kRail, 2, {8.25f, 64.2f, 8.5f}, Vec3(8.25f, 64.75f, 8.5f)},
        {"rising towards -x", kRail, 3, {8.75f, 64.2f, 8.5f}, Vec3(8.75f, 64.75f, 8.5f)},
        {"rising towards -z", kRail, 4, {8.5f, 64.2f, 8.75f}, Vec3(8.5f, 64.75f, 8.75f)},
        {"rising towards +z", kRail, 5, {8.5f, 64.2f, 8.25f}, Vec3(8.5f, 64.75f, 8.25f)},
        {"a curve", kRail, 6, {8.75f, 64.2f, 8.75f}, Vec3(8.75f, 64.5f, 8.75f)},
        {"the rail below", kRail, 0, {8.3f, 65.1f, 8.9f}, Vec3(8.5f, 64.5f, 8.9f)},
        {"a powered golden rail", kGoldenRail, 9, {8.3f, 64.2f, 8.9f}, Vec3(8.3f, 64.5f, 8.5f)},
        {"no rail", 0, 0, {8.3f, 64.2f, 8.9f}, std::nullopt},
        {"a rail whose data is no shape", kRail, 12, {8.3f, 64.2f, 8.9f}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rail);
        // Overwrites the cell each time, so no rail from the last case remains.
        world.fill({8, 64, 8}, {8, 64, 8}, FullTile(c.id, c.data));
        Minecart& cart = add(c.at);
        Vec3 point;
        ASSERT_EQ(cart.getPos(point, c.at.x, c.at.y, c.at.z), c.point.has_value());
        if (c.point) {
            EXPECT_NEAR(point.x, c.point->x, 1e-5f);
            EXPECT_NEAR(point.y, c.point->y, 1e-5f);
            EXPECT_NEAR(point.z, c.point->z, 1e-5f);
        }
        cart.remove();
    }

    // Offsets move along the track; the renderer tilts the cart with them.
    world.fill({8, 64, 8}, {8, 64, 8}, FullTile(kRail, 1));
    Minecart& cart = add(Vec3(8.5f, 64.5f, 8.5f));
    Vec3 ahead;
    ASSERT_TRUE(cart.getPosOffs(ahead, 8.5f, 64.5f, 8.5f, 0.3f));
    EXPECT_NEAR(ahead.x, 8.8f, 1e-5f);
    EXPECT_NEAR(ahead.y, 64.5f, 1e-5f);
    world.fill({8, 64, 8}, {8, 64, 8}, FullTile(kRail, 2));
    // The height comes from the slope at the new x, not from the y passed in: 8.5 - 0.3 = 8.2
    // gives 64.5 + 0.2 = 64.7.
    ASSERT_TRUE(cart.getPosOffs(ahead, 8.5f, 64.5f, 8.5f, -0.3f));
    EXPECT_NEAR(ahead.x, 8.2f, 1e-5f);
    EXPECT_NEAR(ahead.y, 64.7f, 1e-5f) << "lower towards -x";
    world.fill({8, 64, 8}, {8, 64, 8}, FullTile(0, 0));
    EXPECT_FALSE(cart.getPosOffs(ahead, 8.5f, 64.5f, 8.5f, 0.3f));
}

// Speed is limited to 2 first, then multiplied by 0.96 for an empty cart or 0.997 for a ridden
// one. The step is worked out separately: a rider cuts it to three quarters (0.2 gives 0.15), and
// it is capped at 0.4. So a cart pushed at 5 keeps 1.92 or 1.994 but still advances 0.4.
TEST_F(MinecartTest, OnAStraightTrackItLosesLittleSpeedAndStepsAtMost04) {
    struct Case {
        const char* cart;
        bool ridden;
        float speed;
        float after;
        float step;
    };
    for (const Case& c :
         {Case{"empty", false, 0.2f, 0.2f * 0.96f, 0.2f}, Case{"ridden", true, 0.2f, 0.2f * 0.997f, 0.15f},
          Case{"empty, too fast", false, 5.0f, 2.0f * 0.96f, 0.4f},
          Case{"ridden, too fast", true, 5.0f, 2.0f * 0.997f, 0.4f}}) {
        SCOPED_TRACE(c.cart);
        track(0, 15);
        Minecart& cart = add(Vec3(3.5f, 64.5f, 8.5f));
        TestMob rider(*world.region);
        if (c.ridden) {
            ASSERT_TRUE(rider.startRiding(cart));
        }
        cart.motion = Vec3(c.speed, 0.0f, 0.0f);
        cart.tick();
        EXPECT_FLOAT_EQ(cart.motion.x, c.after);
        EXPECT_EQ(cart.motion.y, 0.0f);
        EXPECT_NEAR(cart.pos.x - 3.5f, c.step, 1e-5f);
        EXPECT_NEAR(cart.pos.z, 8.5f, 1e-5f) << "on the centre line";
        EXPECT_NEAR(cart.pos.y, 64.5f, 1e-5f);
        // The rider is a local of this loop, so it gets off before the cart is removed and before
        // it goes out of scope.
        rider.stopRiding(false);
        cart.remove();
    }

    // A mob rider's forward input kicks a stopped cart off.
    track(0, 15);
    Minecart& cart = add(Vec3(8.5f, 64.5f, 8.5f));
    TestMob rider(*world.region);
    ASSERT_TRUE(rider.startRiding(cart));
    // A yaw of 90 faces -x, so the kick of 0.1 is negative; the ridden drag of 0.997 then applies
    // to it.
    rider.yRot = 90.0f;
    rider.forwardInput = 1.0f;
    cart.tick();
    EXPECT_NEAR(cart.motion.x, -0.1f * 0.997f, 1e-4f);
    rider.stopRiding(false);
}

TEST_F(MinecartTest, SlopesSpeedItDownhillAndSlowItUphill) {
    world.fill({8, 64, 8}, {8, 64, 8}, FullTile(kRail, 2)); // rising towards +x
    // Placed at 65.5, above the track's 65.0 at x 8.5, and without motion, so any speed comes from
    // the slope itself.
    Minecart& resting = add(Vec3(8.5f, 65.5f, 8.5f));
    resting.tick();
    // The slope adds 1/128 per tick before drag, about 0.0075 after it. The strict comparison
    // demands more than that, since losing height adds speed as well.
    EXPECT_LT(resting.motion.x, -(1.0f / 128.0f) * 0.96f) << "downhill, with the drop's gain";
    EXPECT_LT(resting.pos.x, 8.5f);
    resting.remove();

    Minecart& climbing = add(Vec3(8.5f, 65.5f, 8.5f));
    climbing.motion = Vec3(0.1f, 0.0f, 0.0f);
    climbing.tick();
    EXPECT_GT(climbing.motion.x, 0.0f);
    // Climbing mirrors this: 0.1 less 1/128, times 0.96, is about 0.0885, and the height gained
    // must take off a little more. The check above makes sure the cart is not turned back.
    EXPECT_LT(climbing.motion.x, (0.1f - 1.0f / 128.0f) * 0.96f) << "uphill, with the climb's loss";
}

TEST_F(MinecartTest, GoldenRailsSpeedItUpOrStartItAwayFromAWall) {
    for (uint8_t data : {uint8_t{1}, uint8_t{9}}) {
        SCOPED_TRACE(data);
        track(0, 15, kGoldenRail, data);
        Minecart& cart = add(Vec3(3.5f, 64.5f, 8.5f));
        cart.motion = Vec3(0.1f, 0.0f, 0.0f);
        cart.tick();
        // Drag comes before the boost: 0.1 * 0.96 + 0.06 = 0.156. Boosting first would give 0.16 *
        // 0.96 = 0.1536 and fail. The 8 bit makes no difference to the result.
        EXPECT_NEAR(cart.motion.x, 0.1f * 0.96f + 0.06f, 1e-5f) << "powered or not";
        cart.remove();
    }

    struct Case {
        const char* wall;
        uint8_t shape;
        TilePos at;
        Vec3 start;
    };
    for (const Case& c :
         {Case{"west", 1, {7, 64, 8}, {0.02f, 0, 0}}, Case{"east", 1, {9, 64, 8}, {-0.02f, 0, 0}},
          Case{"north", 0, {8, 64, 7}, {0, 0, 0.02f}}, Case{"south", 0, {8, 64, 9}, {0, 0, -0.02f}}}) {
        SCOPED_TRACE(c.wall);
        // A new level per case keeps the wall of an earlier case from standing at the other end of
        // the rail. The cart starts at rest, and a solid tile at one end sends it the other way at
        // 0.02.
        ChunkNeighborhood fresh({.radius = 1});
        fresh.fill({-16, 63, -16}, {31, 63, 31}, FullTile(Tile::stone->id, 0));
        fresh.fill({8, 64, 8}, {8, 64, 8}, FullTile(kGoldenRail, c.shape));
        fresh.fill(c.at, c.at, FullTile(Tile::stone->id, 0));
        MinecartRideable cart(*fresh.region, 8.5f, 64.5f, 8.5f);
        cart.tick();
        EXPECT_FLOAT_EQ(cart.motion.x, c.start.x);
        EXPECT_FLOAT_EQ(cart.motion.z, c.start.z);
    }
}

// Without a rail the limit of 0.4 applies to x and z separately, so a diagonal cart covers 0.4 on
// both, about 0.57 in all. The air drag of 0.95 follows the move, leaving 0.38.
TEST_F(MinecartTest, OffTheRailsEachAxisIsCappedAndItFalls) {
    Minecart& cart = add(Vec3(8.5f, 70.5f, 8.5f));
    cart.motion = Vec3(1.0f, 0.0f, -1.0f);
    cart.tick();
    EXPECT_NEAR(cart.pos.x, 8.9f, 1e-5f);
    EXPECT_NEAR(cart.pos.z, 8.1f, 1e-5f);
    EXPECT_FLOAT_EQ(cart.motion.x, 0.4f * 0.95f);
    EXPECT_LT(cart.pos.y, 70.5f);

    // A rail with data that names no shape counts as none.
    world.fill({12, 64, 8}, {12, 64, 8}, FullTile(kRail, 13));
    Minecart& broken = add(Vec3(12.5f, 64.5f, 8.5f));
    broken.motion = Vec3(1.0f, 0.0f, 0.0f);
    broken.tick();
    // Tells the two paths apart: on a valid rail a speed of 1 would stay under the limit of 2 and
    // come out as 0.96.
    EXPECT_LE(broken.motion.x, 0.4f);
}

// Turning round would swing the yaw by 180 degrees. The cart keeps its yaw and toggles flipped
// instead, so the model does not spin. The third tick, with the direction unchanged, shows that
// flipped is not toggled again.
TEST_F(MinecartTest, AReversingCartKeepsItsModelsFacing) {
    track(0, 15);
    Minecart& cart = add(Vec3(8.5f, 64.5f, 8.5f));
    cart.setRot(180.0f, 0.0f); // facing its way along +x
    cart.motion = Vec3(0.2f, 0.0f, 0.0f);
    cart.tick();
    // Adding 360 and taking the remainder makes -180 and 180 compare equal.
    EXPECT_FLOAT_EQ(std::fmod(cart.yRot + 360.0f, 360.0f), 180.0f);
    EXPECT_FALSE(cart.flipped);
    cart.motion = Vec3(-0.2f, 0.0f, 0.0f);
    cart.tick();
    EXPECT_FLOAT_EQ(std::fmod(cart.yRot + 360.0f, 360.0f), 180.0f);
    EXPECT_TRUE(cart.flipped);
    cart.tick();
    EXPECT_FLOAT_EQ(std::fmod(cart.yRot + 360.0f, 360.0f), 180.0f);
    EXPECT_TRUE(cart.flipped);
    EXPECT_EQ(cart.xRot, 0.0f);
}

TEST_F(MinecartTest, OnePlayerOrAMobItMeetsRidesIt) {
    auto bruno = TestPlayer::make(world.level, "bruno", 1);
    auto tova = TestPlayer::make(world.level, "tova", 2);
    Minecart& cart = add(Vec3(8.5f, 64.5f, 8.5f));
    EXPECT_TRUE(cart.canInteractWith(*bruno));
    EXPECT_TRUE(cart.interactWith(*bruno));
    EXPECT_EQ(bruno->riding, &cart);
    // Interacting again while riding reports success and changes nothing, whereas a second player
    // is refused because the seat is taken.
    EXPECT_TRUE(cart.interactWith(*bruno)) << "already riding";
    EXPECT_FALSE(cart.interactWith(*tova)) << "taken";
    EXPECT_FALSE(cart.canInteractWith(*bruno));
    // The seat is given up while both the player and the cart still exist.
    bruno->stopRiding(false);

    // A cart picks up a mob it bumps into when it moves fast enough, with the threshold somewhere
    // between 0.05 and 0.15. A player is not picked up even at 0.3 and has to use interactWith.
    // Whoever does not board is pushed away, towards +x here since they stand at x 9.3.
    struct Case {
        const char* who;
        bool player;
        float speed;
        bool boards;
    };
    for (const Case& c :
         {Case{"a pig, the cart moving", false, 0.15f, true},
          Case{"a pig, the cart at rest", false, 0.05f, false}, Case{"a player", true, 0.3f, false}}) {
        SCOPED_TRACE(c.who);
        Minecart& moving = add(Vec3(8.5f, 64.5f, 8.5f));
        moving.motion = Vec3(c.speed, 0.0f, 0.0f);
        std::unique_ptr<Entity> other;
        if (c.player) {
            other = TestPlayer::make(world.level, "sam", 3);
        } else {
            other = std::make_unique<TestMob>(*world.region, 0x170C);
        }
        other->setPos(Vec3(9.3f, 64.5f, 8.5f));
        moving.push(*other);
        EXPECT_EQ(other->riding == &moving, c.boards);
        if (!c.boards) {
            EXPECT_GT(other->motion.x, 0.0f) << "pushed away";
        }
        // Riders leave before the cart is removed, and before other is destroyed at the end of the
        // loop body.
        if (other->riding != nullptr) {
            other->stopRiding(false);
        }
        moving.remove();
    }
}

// Only a.push(b) is called, and it changes both carts. Head-on, 0.2 shrinks to 0.04 and the push
// of 0.05 turns it into -0.01, with b the mirror image. Turned by 90 degrees, the first cart's
// axis lies across the line between them, so the carts do not count as in line and both motions
// stay as they were.
TEST_F(MinecartTest, CartsMeetingInLineShareTheirMomentum) {
    struct Case {
        const char* meeting;
        float yaw;
        float first, second;
    };
    // 0.8 apart: each is pushed 0.05 apart around the average (0) of
    // a fifth of their motions.
    for (const Case& c : {Case{"head-on", 0.0f, 0.04f - 0.05f, -0.04f + 0.05f},
                          Case{"at right angles", 90.0f, 0.2f, -0.2f}}) {
        SCOPED_TRACE(c.meeting);
        Minecart& a = add(Vec3(5.5f, 64.5f, 8.5f));
        Minecart& b = add(Vec3(6.3f, 64.5f, 8.5f));
        a.setRot(c.yaw, 0.0f);
        a.motion = Vec3(0.2f, 0.0f, 0.0f);
        b.motion = Vec3(-0.2f, 0.0f, 0.0f);
        a.push(b);
        EXPECT_NEAR(a.motion.x, c.first, 1e-5f);
        EXPECT_NEAR(b.motion.x, c.second, 1e-5f);
        a.remove();
        b.remove();
    }
}

// A hit adds ten times its damage, restarts the hurt time at 10 and turns the hurt direction; each
// tick takes one off both counters. Here 20 decays to 15, the next hit makes 35, which is not
// enough, and the last makes 45, which passes 40 and breaks the cart.
TEST_F(MinecartTest, DamageDecaysAndBreaksItPast40) {
    auto bruno = TestPlayer::make(world.level, "bruno", 1);
    const EntityDamageByEntitySource byBruno(EntityDamageSource::kCauseAttack, *bruno);
    Minecart& cart = add(Vec3(8.5f, 64.5f, 8.5f));
    EXPECT_TRUE(cart.hurt(byBruno, 2));
    EXPECT_EQ(cart.getDamage(), 20.0f);
    EXPECT_EQ(cart.getHurtTime(), 10);
    EXPECT_EQ(cart.getHurtDir(), -1);
    for (int tick = 0; tick < 5; ++tick) {
        cart.tick();
    }
    EXPECT_EQ(cart.getDamage(), 15.0f) << "one per tick";
    EXPECT_EQ(cart.getHurtTime(), 5);
    EXPECT_TRUE(cart.hurt(byBruno, 2));
    EXPECT_EQ(cart.getDamage(), 35.0f);
    EXPECT_FALSE(cart.removed);
    TestMob rider(*world.region);
    ASSERT_TRUE(rider.startRiding(cart));
    EXPECT_TRUE(cart.hurt(byBruno, 1));
    EXPECT_TRUE(cart.removed);
    // Breaking the cart puts its rider off, so no pointer to the removed cart is left in riding.
    EXPECT_EQ(rider.riding, nullptr);
    EXPECT_EQ(effects.count(ParticleType::Smoke), 4);
    ASSERT_EQ(drops().size(), 1u);
    EXPECT_EQ(drops()[0]->item.getId(), Minecart::kItemId);
    // Cleared away so that the cases below count just their own drops.
    drops()[0]->remove();

    struct Case {
        const char* breaker;
        bool creative;
        bool named;
        bool explosion;
        size_t drops;
    };
    // One point of damage would add 10, far below 40, so these breakers bypass the counter. A
    // creative player gets no item back unless the cart has a name, which would otherwise be lost;
    // an explosion leaves nothing.
    for (const Case& c : {Case{"a creative player", true, false, false, 0},
                          Case{"a creative player, a named cart", true, true, false, 1},
                          Case{"an explosion", false, false, true, 0}}) {
        SCOPED_TRACE(c.breaker);
        // The same player serves all cases, so the flag is written every time, also to turn it
        // off.
        bruno->abilities.instabuild = c.creative;
        Minecart& other = add(Vec3(8.5f, 64.5f, 8.5f));
        other.customName = c.named ? "Ore Wagon" : "";
        const EntityDamageSource explosion(EntityDamageSource::kCauseExplosion);
        EXPECT_TRUE(other.hurt(c.explosion ? explosion : static_cast<const EntityDamageSource&>(byBruno), 1));
        EXPECT_TRUE(other.removed) << "at once";
        EXPECT_EQ(drops().size(), c.drops);
        for (ItemEntity* drop : drops()) {
            drop->remove();
        }
    }

    Minecart& shown = add(Vec3(8.5f, 64.5f, 8.5f));
    shown.setDamage(2.0f);
    // Adds ten times the damage already shown, 2 + 20 = 22, where hurt() works from the damage of
    // the hit.
    shown.animateHurt();
    EXPECT_EQ(shown.getDamage(), 22.0f);
    EXPECT_EQ(shown.getHurtTime(), 10);
    EXPECT_EQ(shown.getHurtDir(), -1);
}

// Without a custom tile or name the save leaves both keys out, and the offset falls back to 6. A
// customised cart must come back through the entity factory, which picks the class from the tag,
// with tile, data, offset and name intact.
TEST_F(MinecartTest, TheDisplayTileAndNameAreSaved) {
    Minecart& plain = add(Vec3(8.5f, 64.5f, 8.5f));
    EXPECT_EQ(plain.getDisplayTile(), nullptr);
    EXPECT_EQ(plain.getDisplayOffset(), 6);
    CompoundTag bare;
    ASSERT_TRUE(plain.save(bare));
    EXPECT_FALSE(bare.contains("CustomDisplayTile"));
    EXPECT_FALSE(bare.contains("CustomName"));

    Minecart& cart = add(Vec3(8.5f, 64.5f, 8.5f));
    cart.setDisplayTile(Tile::stone->id);
    cart.setDisplayData(3);
    cart.setDisplayOffset(9);
    cart.customName = "Ore Wagon";
    EXPECT_EQ(cart.getDisplayTile(), Tile::stone);
    EXPECT_EQ(cart.getDisplayData(), 3);
    CompoundTag tag;
    ASSERT_TRUE(cart.save(tag));
    EXPECT_EQ(tag.getByte("CustomDisplayTile"), 1);
    EXPECT_EQ(tag.getInt("DisplayTile"), Tile::stone->id);
    std::unique_ptr<Entity> loaded = EntityFactory::loadEntity(&tag, *world.region);
    // Borrowed from loaded, which owns the entity; null would mean that the factory built
    // something other than a minecart.
    auto* again = dynamic_cast<Minecart*>(loaded.get());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getType(), 0);
    EXPECT_EQ(again->getDisplayTile(), Tile::stone);
    EXPECT_EQ(again->getDisplayData(), 3);
    EXPECT_EQ(again->getDisplayOffset(), 9);
    EXPECT_EQ(again->customName, "Ore Wagon");
    EXPECT_EQ(again->getDamage(), 0.0f);

    // An id without a tile shows nothing but does not clear the display data.
    cart.setDisplayTile(255);
    EXPECT_EQ(cart.getDisplayTile(), nullptr) << "no tile of that id is shown";
    EXPECT_EQ(cart.getDisplayData(), 3);
}
