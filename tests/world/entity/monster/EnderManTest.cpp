/*
 * Checks an enderman's teleports, its reactions to damage, stares, water and daylight, and the way
 * its carried tile is saved. The fixture places one enderman in a goal world, and tests with
 * several cases that change the enderman's state either put it back at its start or add a fresh
 * one per case. Floors, walls, roofs and holes are written into the world to decide whether a
 * teleport can succeed. The outcome is then read from the position, the health, the two mood flags
 * and the recorded sounds and particles. Several tests call `newServerAiStep` directly, so one AI
 * step runs without the rest of a tick.
 */
#include "world/entity/monster/EnderMan.h"

#include "nbt/CompoundTag.h"
#include "support/GoalWorld.h"
#include "support/TestEntity.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/EntityFactory.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/ai/goal/PrioritizedGoalList.h"
#include "world/level/LightLayer.h"
#include "world/level/chunk/LevelChunk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// An enderman at (0.5, 64, 0.5) on the stone floor of a goal world.
class EnderManTest : public testing::Test {
protected:
    // Binds the reference to an entity created in `world`, so `world` must stay declared ahead of
    // `enderman`: members are initialised in the order of their declaration.
    EnderManTest() : enderman(world.add<EnderMan>(Vec3(0.5f, GoalWorld::kFeet, 0.5f))) {}

    int32_t countSounds(const std::string& name) const {
        const std::vector<std::string> names = world.effects.soundNames();
        return static_cast<int32_t>(std::count(names.begin(), names.end(), name));
    }
    void removeFloor() {
        world.fill({-48, GoalWorld::kFloor, -48}, {63, GoalWorld::kFloor, 63}, FullTile::AIR);
    }
    // A player whose feet are at `feet`, facing along the yaw.
    TestPlayer& playerAt(const Vec3& feet, float yaw) {
        TestPlayer& player = world.addPlayer(feet);
        // The current and the old rotation are set to the same values, so a view direction blended
        // between them is the same at any point of the tick. A test that turns the player later
        // has to set both again.
        player.setRot(yaw, 0.0f);
        player.yRotO = yaw;
        player.xRotO = 0.0f;
        return player;
    }

    // Chunks -3..3: room for the random teleports.
    GoalWorld world{3};
    EnderMan& enderman;
};

// Lists the goals as pairs of priority and debug word, in the list's own order, so that a missing,
// extra or reordered goal shows up in a single comparison.
std::vector<std::pair<int32_t, std::string>> words(const PrioritizedGoalList& list) {
    std::vector<std::pair<int32_t, std::string>> out;
    for (const PrioritizedGoalList::Entry& entry : list.getEntries()) {
        std::string word;
        entry.goal->appendDebugInfo(word);
        out.emplace_back(entry.priority, word);
    }
    return out;
}

} // namespace

TEST_F(EnderManTest, ConstructionSettingsGoalsAndCarriableTiles) {
    EXPECT_EQ(enderman.getEntityTypeId(), 0xB26);
    EXPECT_EQ(enderman.rendererId, 24);
    EXPECT_EQ(enderman.getTexture(), "mob/enderman.tga");
    EXPECT_FLOAT_EQ(enderman.bbWidth, 0.6f);
    EXPECT_FLOAT_EQ(enderman.bbHeight, 2.9f);
    EXPECT_FLOAT_EQ(enderman.footSize, 1.0f);
    EXPECT_FLOAT_EQ(enderman.walkAnimScale, 1.1f);
    EXPECT_FLOAT_EQ(enderman.getMaxHealth(), 40.0f);
    EXPECT_FLOAT_EQ(enderman.getAttribute(SharedAttributes::movementSpeed).getCurrentValue(), 0.3f);
    EXPECT_FLOAT_EQ(enderman.getAttribute(SharedAttributes::attackDamage).getCurrentValue(), 7.0f);
    EXPECT_FLOAT_EQ(enderman.getAttribute(SharedAttributes::followRange).getCurrentValue(), 64.0f);
    EXPECT_FALSE(enderman.aggressive);
    EXPECT_EQ(enderman.getCarriedTile(), FullTile(0, 0));
    EXPECT_EQ(std::string(enderman.getAmbientSound()), "mob.endermen.idle");
    // The ambient sound follows the screaming flag. The hurt sound below is read with the flag
    // still set and isn't affected by it.
    enderman.setScreaming(true);
    EXPECT_EQ(std::string(enderman.getAmbientSound()), "mob.endermen.scream");
    EXPECT_EQ(std::string(enderman.getHurtSound()), "mob.endermen.hit");
    EXPECT_EQ(std::string(enderman.getDeathSound()), "mob.endermen.death");
    EXPECT_EQ(enderman.getDeathLoot(), 0);

    using Row = std::pair<int32_t, std::string>;
    EXPECT_EQ(words(*enderman.goalSelector), (std::vector<Row>{{0, "Float"},
                                                               {2, "MeleeAttack"},
                                                               {7, "RandomStroll"},
                                                               {8, "LookAtPlayer"},
                                                               {8, "RandomLookAround"},
                                                               {10, "EndermanLeaveBlock"},
                                                               {11, "EndermanTakeBlock"}}));
    EXPECT_EQ(words(*enderman.targetSelector),
              (std::vector<Row>{{1, "HurtByTarget"}, {2, "EndermanLookForPlayer"}}));

    const std::set<int> carriable{2, 3, 12, 13, 37, 38, 39, 40, 46, 81, 82, 86, 103, 110};
    // Runs over all 256 ids and not just the carriable ones, so an entry wrongly added to the
    // table fails just as a missing one does.
    for (int id = 0; id < 256; ++id) {
        EXPECT_EQ(EnderMan::mayTake[id], carriable.count(id) == 1) << id;
    }
}

TEST_F(EnderManTest, CarriedTileSavesAsShorts) {
    enderman.setCarriedTile(FullTile(12, 1));
    CompoundTag tag;
    ASSERT_TRUE(enderman.save(tag));
    EXPECT_EQ(tag.getShort("carried"), 12);
    EXPECT_EQ(tag.getShort("carriedData"), 1);

    struct Case {
        const char* name;
        std::function<void(CompoundTag&)> edit;
        FullTile carried;
    };
    // A missing `carriedData` gives data 0. Tags of another type than short read as 0, hence an
    // int 3 and a byte 1 give the empty tile. Of each short the low byte counts: 0x10C is 268 and
    // gives 12, 0x102 is 258 and gives 2.
    const Case cases[] = {
        {"as saved", [](CompoundTag&) {}, FullTile(12, 1)},
        {"grass, no data", [](CompoundTag& t) { t.putShort("carried", 2), t.remove("carriedData"); },
         FullTile(2, 0)},
        {"not shorts", [](CompoundTag& t) { t.putInt("carried", 3), t.putByte("carriedData", 1); },
         FullTile(0, 0)},
        {"low bytes", [](CompoundTag& t) { t.putShort("carried", 0x10C), t.putShort("carriedData", 0x102); },
         FullTile(12, 2)},
    };
    for (const Case& c : cases) {
        CompoundTag copy;
        // The source enderman keeps tile 12 with data 1 throughout; each case edits its own
        // freshly saved tag.
        ASSERT_TRUE(enderman.save(copy));
        c.edit(copy);
        const std::unique_ptr<Entity> loaded = EntityFactory::loadEntity(&copy, *world.region);
        auto* back = dynamic_cast<EnderMan*>(loaded.get());
        ASSERT_NE(back, nullptr) << c.name;
        EXPECT_EQ(back->getCarriedTile(), c.carried) << c.name;
    }
}

TEST_F(EnderManTest, StareTestNeedsAStraightLookAndSight) {
    TestPlayer& player = playerAt(Vec3(0.5f, GoalWorld::kFeet, 6.5f), 180.0f); // facing -z
    EXPECT_TRUE(enderman.isLookedAtBy(player));
    // At 6 blocks, 10 degrees shift the line of sight by about 6 * tan(10°) = 1.06 blocks, well
    // outside a body 0.6 wide.
    player.setRot(170.0f, 0.0f);
    player.yRotO = 170.0f;
    EXPECT_FALSE(enderman.isLookedAtBy(player)) << "10 degrees off at 6 blocks";
    // Turned back to a straight look first, so that the wall is the one thing that can make the
    // next check fail.
    player.setRot(180.0f, 0.0f);
    player.yRotO = 180.0f;
    // The wall stands at z = 3, between the enderman at 0.5 and the player at 6.5. It fills y 64
    // to 67 and so rises above the enderman, whose top is at 66.9.
    world.fill({-1, 64, 3}, {1, 67, 3}, FullTile(Tile::stone->id, 0));
    EXPECT_FALSE(enderman.isLookedAtBy(player)) << "behind a wall";
}

// A teleport searches down from the requested height for something solid to stand on and then
// needs free space for the body. If either is missing, the enderman must be back at its old
// position without a sound.
TEST_F(EnderManTest, TeleportLandsOnTheFirstSolidTileOrStays) {
    // Takes the floor away in one column, so a search from y 70 there meets nothing but air.
    world.fill({10, GoalWorld::kFloor, 10}, {10, GoalWorld::kFloor, 10}, FullTile::AIR);
    world.fill({12, 64, 12}, {12, 64, 12}, FullTile(Tile::stillWater->id, 0));
    // Together with the stone at 66 this leaves a single free tile at 65, far too low for a body
    // 2.9 tall.
    world.fill({14, 64, 14}, {14, 64, 14}, FullTile(Tile::stone->id, 0));
    world.fill({14, 66, 14}, {14, 66, 14}, FullTile(Tile::stone->id, 0));
    struct Case {
        const char* name;
        Vec3 to;
        bool lands;
        // Read only for the case that lands; in the others the 0 has no meaning.
        float landingY;
    };
    const Case cases[] = {
        {"onto the floor", Vec3(5.3f, 70.7f, 5.7f), true, 64.0f},
        {"into a tile", Vec3(14.5f, 64.5f, 14.5f), false, 0.0f},
        {"air down to 0", Vec3(10.5f, 70.0f, 10.5f), false, 0.0f},
        {"into water", Vec3(12.5f, 66.0f, 12.5f), false, 0.0f},
        {"no chunk there", Vec3(200.5f, 70.0f, 0.5f), false, 0.0f},
        {"below the world", Vec3(5.5f, -3.0f, 5.5f), false, 0.0f},
    };
    for (const Case& c : cases) {
        // Each case starts from the same place with an empty recorder, so the particle and sound
        // counts belong to one teleport.
        enderman.setPos(Vec3(0.5f, GoalWorld::kFeet, 0.5f));
        world.effects.clear();
        const Vec3 old = enderman.pos;
        EXPECT_EQ(enderman.teleportTo(c.to.x, c.to.y, c.to.z), c.lands) << c.name;
        if (!c.lands) {
            EXPECT_EQ(enderman.pos, old) << c.name;
            EXPECT_TRUE(world.effects.sounds.empty()) << c.name;
            continue;
        }
        // A request for (5.3, 70.7, 5.7) ends at (5.3, 64, 5.7): the height is replaced by that of
        // the ground while the fractions of x and z survive.
        EXPECT_EQ(enderman.pos, Vec3(c.to.x, c.landingY, c.to.z)) << c.name << ": exact x and z, whole y";
        EXPECT_EQ(world.effects.count(ParticleType::Portal), 128) << c.name;
        const EffectsListener::Effect& first = world.effects.particles.front();
        const EffectsListener::Effect& last = world.effects.particles.back();
        // The trail runs from the old place to the new one, so the first particle is compared with
        // the old x of 0.5 and the last with 5, the floor of 5.3. The tolerance leaves room for
        // particles spread about the line.
        EXPECT_NEAR(first.position.x, old.x, 0.61f) << c.name;
        EXPECT_NEAR(last.position.x, 5.0f, 0.61f) << c.name << ": the trail ends at the floored target";
        // One sound for leaving and one for arriving. The first is the one at the old position,
        // and the ASSERT makes sure it exists before it is read.
        ASSERT_EQ(countSounds("mob.endermen.portal"), 2) << c.name;
        EXPECT_EQ(world.effects.sounds[0].at, old) << c.name;
    }
}

// The search from y 70 meets the stone at 64 before it gets to the floor, so the feet end at 65,
// one higher than on the floor. The space above is open here, unlike in the column that the
// previous test blocks at 66.
TEST_F(EnderManTest, OnTopOfATileItLandsAboveIt) {
    world.fill({14, 64, 14}, {14, 64, 14}, FullTile(Tile::stone->id, 0));
    ASSERT_TRUE(enderman.teleportTo(14.5f, 70.0f, 14.5f));
    EXPECT_FLOAT_EQ(enderman.pos.y, 65.0f);
}

TEST_F(EnderManTest, BesideTheEdgeOfTheLoadedChunksItLandsAsInTheMiddle) {
    // Chunks -3..3 cover x and z from -48 to 63.
    const Vec3 targets[] = {Vec3(5.5f, 70.0f, 5.5f), Vec3(62.5f, 70.0f, 5.5f), Vec3(-46.5f, 70.0f, 5.5f),
                            Vec3(5.5f, 70.0f, 62.5f), Vec3(62.5f, 70.0f, -46.5f)};
    for (const Vec3& to : targets) {
        enderman.setPos(Vec3(0.5f, GoalWorld::kFeet, 0.5f));
        ASSERT_TRUE(enderman.teleportTo(to.x, to.y, to.z)) << to.x << ", " << to.z;
        EXPECT_EQ(enderman.pos, Vec3(to.x, GoalWorld::kFeet, to.z));
    }
}

TEST_F(EnderManTest, DamageByKind) {
    TestPlayer& player = world.addPlayer(Vec3(0.5f, GoalWorld::kFeet, 6.5f));
    TestEntity projectile(*world.region, 0x50);
    // `taken` is about health and `answer` is the value that `hurt` returns. They are separate
    // because a dodged arrow returns true although no health is lost.
    struct Case {
        const char* name;
        bool floor;
        // A function and not a finished source, so that each case builds its own when it is used.
        std::function<std::unique_ptr<EntityDamageSource>()> source;
        bool taken;
        bool answer;
        bool moved;
        bool aggressive;
        // An arrow's shooter provokes it, but only the scream stays.
        bool screaming;
    };
    const auto fall = [] { return std::make_unique<EntityDamageSource>(EntityDamageSource::kCauseFall); };
    const auto arrow = [&] {
        return std::make_unique<EntityDamageByChildEntitySource>(EntityDamageSource::kCauseProjectile, player,
                                                                 projectile);
    };
    const auto punch = [&] {
        return std::make_unique<EntityDamageByEntitySource>(EntityDamageSource::kCauseAttack, player);
    };
    // Without a floor, no column offers a place to land. A fall then still hurts, but an arrow
    // does nothing and returns false. Neither arrow costs health, whether or not the enderman got
    // away.
    const Case cases[] = {
        {"a fall teleports, then hurts", true, fall, true, true, true, false, false},
        {"a fall with nowhere to go", false, fall, true, true, false, false, false},
        {"an arrow is dodged", true, arrow, false, true, true, false, true},
        {"an arrow with nowhere to go is ignored", false, arrow, false, false, false, false, true},
        {"a punch provokes", true, punch, true, true, false, true, true},
    };
    for (const Case& c : cases) {
        // Written anew for each case, because the case before may have taken the floor away.
        world.fill({-48, GoalWorld::kFloor, -48}, {63, GoalWorld::kFloor, 63},
                   c.floor ? FullTile(Tile::stone->id, 0) : FullTile::AIR);
        EnderMan& subject = world.add<EnderMan>(Vec3(8.5f, GoalWorld::kFeet, 8.5f));
        // Starts as the opposite of the expected value, so a `hurt` that left the flag alone would
        // fail in every row.
        subject.aggressive = !c.aggressive;
        const Vec3 old = subject.pos;
        EXPECT_EQ(subject.hurt(*c.source(), 5), c.answer) << c.name;
        // The damage is 5, so a hit takes the full 40 down to 35.
        EXPECT_FLOAT_EQ(subject.getHealth(), c.taken ? 35.0f : 40.0f) << c.name;
        EXPECT_EQ(subject.pos != old, c.moved) << c.name;
        EXPECT_EQ(subject.aggressive, c.aggressive) << c.name;
        EXPECT_EQ(subject.isScreaming(), c.screaming) << c.name;
        subject.remove();
    }
}

TEST_F(EnderManTest, WaterHurtsOnEveryAiStepAfterATeleport) {
    // The flag is set by hand and there is no water in the world; the AI step goes by this flag.
    // One step costs 1 health, 40 to 39, and the teleport doesn't spare it.
    enderman.wasInWater = true;
    const Vec3 old = enderman.pos;
    enderman.newServerAiStep();
    EXPECT_FLOAT_EQ(enderman.getHealth(), 39.0f);
    EXPECT_NE(enderman.pos, old) << "it tried to get away first";
}

TEST_F(EnderManTest, ADeadTargetCalmsAnAggressiveEnderman) {
    GoalMob& prey = world.add(Vec3(3.5f, GoalWorld::kFeet, 0.5f));
    enderman.setTarget(&prey);
    enderman.aggressive = true;
    enderman.setScreaming(true);
    // The health is set to 0 through its attribute, so the target is dead but neither hurt nor
    // removed, and the AI step has to notice it by itself.
    prey.getAttribute(SharedAttributes::health).setCurrentValue(0.0f);
    enderman.newServerAiStep();
    EXPECT_FALSE(enderman.aggressive);
    EXPECT_FALSE(enderman.isScreaming());
    // -1 stands for no target, so the dead one is forgotten along with the mood.
    EXPECT_EQ(enderman.target, -1);
}

TEST_F(EnderManTest, DaylightUnderTheSkyMakesItTeleportAndCalmDown) {
    struct Case {
        const char* name;
        bool day;
        bool roofed;
        bool teleports;
    };
    const Case cases[] = {
        {"day, open sky", true, false, true},
        {"night", false, false, false},
        {"day under a roof", true, true, false},
    };
    // The light ramp is computed before any brightness is read, as `getBrightness` is compared
    // with 0.5 below.
    world.dimension->updateLightRamp();
    for (const Case& c : cases) {
        world.setDay(c.day);
        // The fill also clears: with air it takes away a roof that an earlier case may have left.
        // The roof at y 70 reaches 3 tiles to either side of the origin.
        world.fill({-3, 70, -3}, {3, 70, 3}, c.roofed ? FullTile(Tile::stone->id, 0) : FullTile::AIR);
        // Full sky light where it stands, as the open sky gives.
        LevelChunk& chunk = *world.chunks->getExistingChunk(ChunkPos(0, 0));
        // Done for the roofed case as well, up to just under the roof. The stored light is
        // therefore equal in all cases, and the roof differs from the open sky by blocking it, not
        // by being darker.
        for (int y = 64; y <= 69; ++y) {
            chunk.setBrightness(LightLayer::Sky, ChunkTilePos(TilePos(0, y, 0)), 15);
        }
        EnderMan& subject = world.add<EnderMan>(Vec3(0.5f, GoalWorld::kFeet, 0.5f));
        if (c.day && !c.roofed) {
            // Checks the precondition, so that too dark a spot is reported as such and not as a
            // missing teleport.
            ASSERT_GT(subject.getBrightness(1.0f), 0.5f) << c.name;
        }
        subject.aggressive = true;
        subject.setScreaming(true);
        const Vec3 old = subject.pos;
        // A teleport isn't expected on the very first step, so up to 300 are allowed and the loop
        // ends as soon as the position changes. The two cases that must stay put run through all
        // 300.
        for (int32_t i = 0; i < 300 && subject.pos == old; ++i) {
            subject.newServerAiStep();
        }
        EXPECT_EQ(subject.pos != old, c.teleports) << c.name;
        // The mood is checked only after a teleport; at night or under a roof the test makes no
        // claim about it.
        if (c.teleports) {
            EXPECT_FALSE(subject.aggressive) << c.name;
            EXPECT_FALSE(subject.isScreaming()) << c.name;
        }
        subject.remove();
    }
}
