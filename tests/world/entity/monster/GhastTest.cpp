/*
 * Steps a ghast's AI by hand and follows its charge counter, its choice of target, its drifting,
 * and its reactions to fireballs, difficulty and looting. The fixture adds a player and a ghast to
 * the level, which owns both, and seeds the shared entity random so that a run can be repeated.
 * `step` puts the ghast back in place before every AI step, so distance and sight depend only on
 * the player and on the walls a test builds. Shots are counted from the level events sent and the
 * fireballs found in the chunks.
 */
#include "world/entity/monster/Ghast.h"

#include "nbt/CompoundTag.h"
#include "support/ChunkNeighborhood.h"
#include "support/IndexedDimension.h"
#include "support/ItemTestEnvironment.h"
#include "support/RecordingPacketSender.h"
#include "support/TestEntity.h"
#include "support/TestPlayer.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/EntityRandom.h"
#include "world/entity/item/ItemEntity.h"
#include "world/entity/projectile/LargeFireball.h"
#include "world/item/Item.h"
#include "world/level/Spawner.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A host level on hard difficulty over chunks -3..3 (air), a ghast at
// (8.5, 60, 8.5) and a player 20 tiles along +z.
class GhastTest : public testing::Test {
protected:
    void SetUp() override {
        ItemTestEnvironment::registerItems();
        EntityRandom::seedForTests(9);
        world.level.packetSender = &sender;
        world.level.difficulty = 3;
        world.level.getSpawner().allowMonsters = true;
        auto made = TestPlayer::make(world.level, "bruno", 7);
        made->setPos(Vec3(8.5f, 60.0f, 28.5f));
        player = &static_cast<TestPlayer&>(world.level.addPlayer(std::move(made)));
        auto made2 = std::make_unique<Ghast>(*world.region);
        made2->setPos(Vec3(8.5f, 60.0f, 8.5f));
        // The pointer is taken before the move below, after which `made2` is empty and the level
        // owns the ghast.
        ghast = made2.get();
        ASSERT_TRUE(world.level.addEntity(std::move(made2)));
    }
    // The seeding is global, so it is ended here to keep it from reaching tests that run later.
    void TearDown() override { EntityRandom::stopSeedingForTests(); }

    // Gives the ids in the order they were sent since the start of the test, so a test can compare
    // the whole sequence.
    std::vector<int16_t> levelEvents() const {
        std::vector<int16_t> out;
        for (const RecordingPacketSender::Sent* sent : sender.of<LevelEventPacket>()) {
            out.push_back(sent->as<LevelEventPacket>()->eventId);
        }
        return out;
    }
    // The cast is unchecked and relies on the type id alone, so the caller must pass the id that
    // belongs to `T`. Removed entities are left out although their chunk may still list them.
    template <typename T>
    std::vector<T*> all(EntityType type) {
        std::vector<T*> out;
        for (const auto& [pos, chunk] : world.chunks.chunks) {
            for (const std::unique_ptr<Entity>& entity : chunk->entities) {
                if (entity->getEntityTypeId() == type && !entity->removed) {
                    out.push_back(static_cast<T*>(entity.get()));
                }
            }
        }
        return out;
    }
    // One AI step with the ghast held where it is.
    void step() {
        // The last step may have left some motion and a new place. Both are reset so that the
        // distance to the player stays 20 throughout.
        ghast->setPos(Vec3(8.5f, 60.0f, 8.5f));
        ghast->motion = Vec3();
        ghast->newServerAiStep();
    }

    ChunkNeighborhood world{{.radius = 3}};
    // Built from `world`, so it has to be declared after it.
    IndexedDimension indexed{world};
    RecordingPacketSender sender;
    TestPlayer* player = nullptr;
    Ghast* ghast = nullptr;
};

} // namespace

// The charge rises by 1 for each step with the player in sight. The step to 11 sends the charge
// event and changes the texture; the step to 20 shoots and sets the charge to -40.
TEST_F(GhastTest, ItChargesFor20TicksOfSightAndSpitsAFireballOfItsPower) {
    ghast->explosionPower = 2;
    for (int i = 0; i < 10; ++i) {
        step();
    }
    EXPECT_EQ(ghast->charge, 10);
    EXPECT_TRUE(levelEvents().empty());
    EXPECT_EQ(ghast->getTexture(), "mob/ghast.png");
    step();
    EXPECT_EQ(levelEvents(), std::vector<int16_t>{Ghast::kEventCharge});
    EXPECT_EQ(ghast->getTexture(), "mob/ghast_shooting.png") << "charging above 10";
    EXPECT_NEAR(ghast->yRot, 0.0f, 1e-3f) << "facing the player along +z";
    // 10 + 1 + 9 makes the twentieth step, the one that shoots.
    for (int i = 0; i < 9; ++i) {
        step();
    }
    EXPECT_EQ(levelEvents(), (std::vector<int16_t>{Ghast::kEventCharge, Ghast::kEventShoot}));
    EXPECT_EQ(ghast->charge, -40);
    EXPECT_EQ(ghast->getTexture(), "mob/ghast.png");
    const std::vector<LargeFireball*> fireballs = all<LargeFireball>(LargeFireball::kType);
    ASSERT_EQ(fireballs.size(), 1u);
    EXPECT_EQ(fireballs[0]->explosionPower, 2);
    EXPECT_EQ(fireballs[0]->owner, ghast->uniqueId);
    EXPECT_NEAR(fireballs[0]->pos.z, 12.5f, 1e-3f) << "4 ahead of the ghast";
    EXPECT_FLOAT_EQ(fireballs[0]->pos.y, 60.0f + 2.0f + 0.5f);
    EXPECT_GT(fireballs[0]->getPower().z, 0.05f);

    // From -40, 59 steps bring the charge to 19, still without a shot, and the next one reaches
    // 20.
    for (int i = 0; i < 59; ++i) {
        step();
    }
    EXPECT_EQ(all<LargeFireball>(LargeFireball::kType).size(), 1u);
    step();
    EXPECT_EQ(all<LargeFireball>(LargeFireball::kType).size(), 2u) << "60 ticks after a shot";
}

TEST_F(GhastTest, WithoutSightTheChargeFallsToZeroButANegativeOneWaits) {
    // The wall at z = 18 stands between the ghast at 8.5 and the player at 28.5.
    world.fill({0, 55, 18}, {16, 68, 18}, FullTile(Tile::stone->id, 0));
    ghast->charge = 3;
    // Three steps bring 3 down to 0 and the other three show that it stays there.
    for (int i = 0; i < 6; ++i) {
        step();
    }
    EXPECT_EQ(ghast->charge, 0);
    // A negative charge is the pause after a shot. It neither rises nor falls while the player is
    // out of sight.
    ghast->charge = -40;
    step();
    EXPECT_EQ(ghast->charge, -40);
    // The distance is now 90.5 - 8.5 = 82.
    player->setPos(Vec3(8.5f, 60.0f, 90.5f)); // beyond 64, still within 100
    ghast->charge = 7;
    step();
    EXPECT_EQ(ghast->charge, 6) << "no target within 64";
}

TEST_F(GhastTest, AFreshSearchNeverPicksACreativePlayerButAKeptTargetStays) {
    player->abilities.instabuild = true;
    step();
    EXPECT_FALSE(ghast->targetPlayer.isSet());
    EXPECT_EQ(ghast->charge, 0);

    player->abilities.instabuild = false;
    step();
    EXPECT_TRUE(ghast->targetPlayer.isSet());
    player->abilities.instabuild = true;
    // With the step that found the target this makes 31 steps of charging: one shot at the
    // twentieth, then 11 steps of the pause, so exactly one fireball exists.
    for (int i = 0; i < 30; ++i) {
        step();
    }
    EXPECT_EQ(ghast->targetPlayer.getId(), player->uniqueId) << "kept past the retarget time";
    EXPECT_EQ(all<LargeFireball>(LargeFireball::kType).size(), 1u) << "and shot at";
}

TEST_F(GhastTest, OnPeacefulItGoesAtItsFirstStepAndNeverSpawns) {
    world.level.difficulty = 0;
    ghast->newServerAiStep();
    EXPECT_TRUE(ghast->removed);
    int spawned = 0;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        Ghast candidate(*world.region);
        // Each candidate gets a known seed, so the same 200 draws are made on both difficulties
        // and the difference comes from the difficulty. The candidates are never added to the
        // level.
        candidate.setPos(Vec3(8.5f, 60.0f, 8.5f));
        candidate.random = Random(seed);
        spawned += candidate.checkSpawnRules() ? 1 : 0;
    }
    EXPECT_EQ(spawned, 0);

    world.level.difficulty = 1;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        Ghast candidate(*world.region);
        candidate.setPos(Vec3(8.5f, 60.0f, 8.5f));
        candidate.random = Random(seed);
        spawned += candidate.checkSpawnRules() ? 1 : 0;
    }
    EXPECT_GT(spawned, 0);
    // One in 20 of 200 tries is about 10, so the limit of 40 leaves ample room for chance.
    EXPECT_LT(spawned, 40) << "one in 20";
}

TEST_F(GhastTest, AFireballAPlayerSentBackKillsItAndIsReported) {
    LargeFireball fireball(*world.region);
    // The player is given as the one responsible and the fireball as what struck. A ghast has 10
    // health, so the plain 6 would leave 4; ending at 0 or less shows that a returned fireball
    // counts for more.
    EXPECT_TRUE(ghast->hurt(
        EntityDamageByChildEntitySource(EntityDamageSource::kCauseProjectile, *player, fireball), 6));
    EXPECT_LE(ghast->getHealth(), 0.0f);
    size_t reports = 0;
    for (const RecordingPacketSender::Sent* sent : sender.of<TelemetryEventPacket>()) {
        const auto* packet = sent->as<TelemetryEventPacket>();
        // Other telemetry may be sent too, so only packets with this value are counted. The report
        // must go to the peer of the player who returned the fireball.
        if (packet->value == Ghast::kTelemetryReturnedFireball) {
            EXPECT_EQ(packet->id, player->uniqueId);
            EXPECT_EQ(sent->peer, player->owner);
            ++reports;
        }
    }
    EXPECT_EQ(reports, 1u);

    Ghast other(*world.region);
    TestEntity arrow(*world.region, kEntityTypeArrow);
    other.hurt(EntityDamageByChildEntitySource(EntityDamageSource::kCauseProjectile, *player, arrow), 4);
    EXPECT_EQ(other.getHealth(), 6.0f) << "an arrow does its usual damage";
    Ghast third(*world.region);
    // The same fireball with a ghast as the one responsible: 10 - 4 = 6, the usual damage.
    third.hurt(EntityDamageByChildEntitySource(EntityDamageSource::kCauseProjectile, *ghast, fireball), 4);
    EXPECT_EQ(third.getHealth(), 6.0f) << "a ghast's own fireball is no return";
}

TEST_F(GhastTest, ItDriftsToNearPointsAndGivesUpAPointBehindAWall) {
    // 192 tiles away, so no target draws the ghast's attention and only the drifting is seen.
    player->setPos(Vec3(8.5f, 60.0f, 200.5f)); // out of reach
    ghast->targetPoint = Vec3(8.5f + 100.0f, 60.0f, 8.5f);
    step();
    // A new point lies within 16 along each axis, so it is at most 16 times the square root of 3,
    // about 27.7, away.
    EXPECT_LE((ghast->targetPoint - ghast->pos).length(), 16.0f * 1.7321f) << "a far point is replaced";

    ghast->targetPoint = Vec3(16.5f, 60.0f, 8.5f);
    // At 0 the next step is due to push toward the point; the step then draws a new wait of 1 to
    // 5.
    ghast->floatDuration = 0;
    step();
    EXPECT_NEAR(ghast->motion.x, 0.1f, 1e-5f) << "an impulse of 0.1 toward the point";
    EXPECT_GE(ghast->floatDuration, 1);
    EXPECT_LE(ghast->floatDuration, 5);

    // The wall at x = 12 cuts the way from 8.5 to 16.5, the same point that was reachable a moment
    // ago.
    world.fill({12, 50, 0}, {12, 70, 16}, FullTile(Tile::stone->id, 0));
    ghast->targetPoint = Vec3(16.5f, 60.0f, 8.5f);
    ghast->floatDuration = 0;
    step();
    EXPECT_EQ(ghast->motion, Vec3());
    EXPECT_EQ(ghast->targetPoint, ghast->pos) << "blocked: it waits for a new point";
}

TEST_F(GhastTest, ItsPowerIsSavedAndItsLootDrawsAreSafeForAnyLooting) {
    ghast->explosionPower = 5;
    CompoundTag tag;
    ASSERT_TRUE(ghast->save(tag));
    EXPECT_EQ(tag.getInt("ExplosionPower"), 5);
    Ghast back(*world.region);
    ASSERT_TRUE(back.load(tag));
    EXPECT_EQ(back.explosionPower, 5);
    tag.remove("ExplosionPower");
    // `back` already holds 5 from the first load. A short is ignored and the old value stays; it
    // doesn't fall back to a default.
    tag.putShort("ExplosionPower", 9);
    ASSERT_TRUE(back.load(tag));
    EXPECT_EQ(back.explosionPower, 5) << "only an int is read";

    int mostTears = 0;
    int mostPowder = 0;
    // A looting of -1 is tried as well, to show that the draws cope with a level below 0.
    for (int32_t looting : {0, -1}) {
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            for (ItemEntity* item : all<ItemEntity>(ItemEntity::kType)) {
                // Clears the drops of the previous draw, so that each count covers a single death.
                item->remove();
            }
            ghast->random = Random(seed);
            ghast->dropDeathLoot(looting);
            int tears = 0;
            int powder = 0;
            for (ItemEntity* item : all<ItemEntity>(ItemEntity::kType)) {
                (item->item.getId() == Item::ghastTear->id ? tears : powder) += item->item.count;
            }
            mostTears = std::max(mostTears, tears);
            mostPowder = std::max(mostPowder, powder);
        }
    }
    // The maximum over 80 draws is compared exactly: no draw gives more than 1 tear or 2 powder,
    // and each limit is reached at least once.
    EXPECT_EQ(mostTears, 1);
    EXPECT_EQ(mostPowder, 2);
}
