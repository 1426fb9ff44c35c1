/*
 * Checks going to bed, waking, respawning after death and the search for a standing place at a
 * flooded spawn. The sleep tests call the player directly in a small hand-built world that the
 * fixture has advanced to night. They compare the returned status with the player's position,
 * size, synched data and sleep timer. The spawn tests run a real flat level instead, where ticking
 * the level is what places a player. Such a player starts with positioned false, and its spawnVec
 * is read once the flag has turned true.
 */
#include "world/entity/player/Player.h"

#include "Core/Math/Mth.h"
#include "support/HostLevelTest.h"
#include "support/PlayerWorld.h"
#include "support/TestEntity.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/level/Level.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/net/ConnectionPackets.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr TileID kBed = 26;
constexpr TileID kStone = 1;
const TilePos kBedPos(8, 64, 8);

class PlayerSleepTest : public testing::Test {
protected:
    // Each test starts at night beside an unoccupied bed, so startSleepInBed succeeds unless the
    // test changes something. The player stands two blocks from the bed along z, on a stone floor
    // whose top is at y 64.
    void SetUp() override {
        // Darkness is read from the dimension, so the loop steps the clock until the sky is dark
        // enough. The day length bounds it, and the assertion after it stops the test if no such
        // time was found.
        for (int32_t time = 0; time < Level::kDayLength && host.world.dimension.getSkyDarken() < 4;
             time += 200) {
            host.world.level.setTime(time);
        }
        ASSERT_GE(host.world.dimension.getSkyDarken(), 4) << "night";
        host.world.fill(TilePos(0, 63, 0), TilePos(15, 63, 15), FullTile(kStone));
        host.world.fill(kBedPos, kBedPos, FullTile(kBed, 0));
        player().setPos(Vec3(8.5f, 64.0f, 10.5f));
    }

    Player& player() { return *host.player; }
    void addMonster(float x) {
        // An entity has to go into the chunk that covers its x. Both 16.0 and 16.5 give 16 >> 4 =
        // 1, the chunk next to the bed's, so the monster search has to look across a chunk border.
        host.world.chunk(static_cast<int>(x) >> 4, 0)
            .addEntity(TestEntity::at(*host.world.region, 0xB20, Vec3(x, 64.0f, 8.5f)));
    }

    PlayerWorld host;
};

} // namespace

TEST_F(PlayerSleepTest, ABedAtNightPutsThePlayerIntoItByItsDirection) {
    EXPECT_EQ(player().startSleepInBed(kBedPos.x, kBedPos.y, kBedPos.z), SleepStatus::Ok);
    EXPECT_TRUE(player().isSleeping());
    // The sleeper lies at an offset from the bed's corner (8, 64, 8): half a block in x, 0.9375 up
    // and 0.9 in z for bed data 0. Another direction would move the x and z offsets, bedOffset and
    // the sleep rotation.
    EXPECT_EQ(player().getPos(), Vec3(8.5f, 64.9375f, 8.9f));
    EXPECT_EQ(player().bedOffset, Vec3(0.0f, 0.0f, -1.8f));
    EXPECT_FLOAT_EQ(player().bbWidth, 0.2f);
    EXPECT_TRUE(player().entityData.getFlag(Player::kDataPlayerFlags, Player::kPlayerFlagSleeping));
    EXPECT_EQ(player().entityData.getPos(Player::kDataBedPosition), kBedPos);
    EXPECT_EQ(player().getSleepRotation(), 90.0f);
    // A value is written straight into the field to show that the getter does not simply return
    // it: 40 is stored and 0 comes back.
    player().sleepTimer = 40;
    EXPECT_EQ(player().getSleepTimer(), 0) << "reported only while everybody sleeps";
    // The player is already asleep, so a second attempt on the same bed is refused.
    EXPECT_EQ(player().startSleepInBed(kBedPos.x, kBedPos.y, kBedPos.z), SleepStatus::Unable);
}

TEST_F(PlayerSleepTest, RefusalsByDistanceDayAndMonsters) {
    player().setPos(Vec3(12.5f, 64.0f, 8.5f));
    EXPECT_EQ(player().startSleepInBed(kBedPos.x, kBedPos.y, kBedPos.z), SleepStatus::TooFar);
    // Back within reach, so that the monster is the one reason left for a refusal.
    player().setPos(Vec3(8.5f, 64.0f, 10.5f));

    addMonster(16.0f);
    EXPECT_EQ(player().startSleepInBed(kBedPos.x, kBedPos.y, kBedPos.z), SleepStatus::NotSafe)
        << "a monster on the edge of the box counts";
    EXPECT_FALSE(player().isSleeping());

    // A new world that skips the fixture's clock loop, so the same bed and position are refused
    // for the time of day.
    PlayerWorld day;
    day.world.fill(kBedPos, kBedPos, FullTile(kBed, 0));
    day.player->setPos(Vec3(8.5f, 64.0f, 10.5f));
    EXPECT_EQ(day.player->startSleepInBed(kBedPos.x, kBedPos.y, kBedPos.z), SleepStatus::NoSleep);

    // A client goes straight to bed.
    PlayerWorld client(true);
    // This world has no bed, it is not advanced to night and the player is far away, yet the
    // answer is Ok: a client applies none of the host's checks.
    client.player->setPos(Vec3(100.0f, 64.0f, 100.0f));
    EXPECT_EQ(client.player->startSleepInBed(kBedPos.x, kBedPos.y, kBedPos.z), SleepStatus::Ok);
    EXPECT_TRUE(client.player->isSleeping());
}

// Pairs with the refusal at x 16.0. Moving the monster half a block further, to 16.5, is enough to
// let the player sleep, which pins the reach of the search from both sides.
TEST_F(PlayerSleepTest, AMonsterEightAndAHalfAwayLetsThePlayerSleep) {
    addMonster(16.5f);
    EXPECT_EQ(player().startSleepInBed(kBedPos.x, kBedPos.y, kBedPos.z), SleepStatus::Ok);
}

TEST_F(PlayerSleepTest, WakingStandsThePlayerUpAndSetsTheRespawnPoint) {
    ASSERT_EQ(player().startSleepInBed(kBedPos.x, kBedPos.y, kBedPos.z), SleepStatus::Ok);
    // Data 4 marks the bed as occupied while keeping direction 0. Waking has to clear that bit, so
    // the data reads 0 afterwards.
    host.world.fill(kBedPos, kBedPos, FullTile(kBed, 4));
    player().stopSleeping(false, true);
    EXPECT_FALSE(player().isSleeping());
    EXPECT_EQ(player().sleepTimer, 100);
    EXPECT_EQ(host.world.region->getData(kBedPos), 0) << "the bed is free again";
    EXPECT_FLOAT_EQ(player().bbHeight, 1.8f);
    ASSERT_TRUE(player().hasRespawnPosition());
    const TilePos respawn = player().respawnPosition;
    EXPECT_LE(std::abs(respawn.x - kBedPos.x), 1);
    EXPECT_LE(std::abs(respawn.z - kBedPos.z), 1);
    EXPECT_FALSE(player().entityData.getFlag(Player::kDataPlayerFlags, Player::kPlayerFlagSleeping));

    // Boxed in, the bed itself becomes the respawn point.
    host.world.fill(TilePos(6, 62, 6), TilePos(10, 66, 10), FullTile(kStone));
    // The stone cube has just overwritten the bed at its centre, so the bed is put back before the
    // player can use it again.
    host.world.fill(kBedPos, kBedPos, FullTile(kBed, 0));
    player().setPos(Vec3(8.5f, 64.0f, 8.5f));
    ASSERT_EQ(player().startSleepInBed(kBedPos.x, kBedPos.y, kBedPos.z), SleepStatus::Ok);
    player().stopSleeping(true, true);
    EXPECT_EQ(player().sleepTimer, 0) << "forced";
    EXPECT_EQ(player().respawnPosition, kBedPos);
}

TEST_F(PlayerSleepTest, RespawningResetsTheBodyAndTellsTheOwner) {
    player().getAttribute(Player::hungerAttribute).setCurrentValue(3.0f);
    player().addLevels(4);
    // Dying shrinks the body and lowers the eyes, which gives respawn() something to undo. The
    // height offset must return to 1.62.
    player().die(EntityDamageSource(EntityDamageSource::kCauseFall));
    player().getAttribute(SharedAttributes::health).setCurrentValue(0.0f);
    // The place is supplied by hand, as no level tick looks for one here. respawn() moves the
    // player there and clears positioned.
    player().spawnVec = Vec3(1.5f, 70.0f, 2.5f);
    player().positioned = true;
    player().respawn();
    EXPECT_EQ(player().getHealth(), 20.0f);
    EXPECT_EQ(player().getAttribute(Player::hungerAttribute).getCurrentValue(), 20.0f);
    EXPECT_EQ(player().getLevel(), 0);
    EXPECT_EQ(player().getPos(), Vec3(1.5f, 70.0f, 2.5f));
    EXPECT_EQ(player().getPosOld(), player().getPos());
    EXPECT_FLOAT_EQ(player().heightOffset, 1.62f);
    EXPECT_FALSE(player().positioned);
    // Exactly one health packet shows that setting the attribute to zero above sent nothing, and
    // that respawn() tells the owner once.
    const auto health = host.sender.of<SetHealthPacket>();
    ASSERT_EQ(health.size(), 1u);
    EXPECT_EQ(health[0]->as<SetHealthPacket>()->health, 20);
    EXPECT_EQ(health[0]->peer, player().owner);
}

namespace {

// A flat world in memory whose spawn column (8, 8) lies in a pond, its
// height not known yet (as a new world's is): players placed at the spawn.
class PlayerSpawnTest : public HostLevelTest {
protected:
    static constexpr int32_t kGround = 4; // the flat world's first air
    static constexpr TilePos kSpawn{8, 128, 8};

    void SetUp() override {
        HostLevelTest::SetUp();
        LevelSettings settings;
        settings.generator = GeneratorType::Flat;
        settings.spawnPos = kSpawn;
        open(settings);
        // Loads and decorates the chunks about the spawn.
        TestPlayer& builder = join("builder", 2, Vec3(8.5f, kGround + Player::kEyeHeight, 8.5f), 0, 64);
        pumpUntil([&] {
            level->tick();
            return readyAround(builder, 24);
        });
    }

    // Liquid over the flat world's ground, `half` around the spawn column.
    void pond(const Tile& liquid, int32_t half) {
        TileSource& region = level->getDimension(0)->getTileSource();
        for (int32_t x = kSpawn.x - half; x <= kSpawn.x + half; ++x) {
            for (int32_t z = kSpawn.z - half; z <= kSpawn.z + half; ++z) {
                // Fills heights 1 to 3 and leaves layer 0 as it is, so the liquid's surface is
                // level with the ground around it. With half 3 the pond covers x and z from 5 to
                // 11.
                for (int32_t y = 1; y < kGround; ++y) {
                    region.setTile(x, y, z, liquid.id, 2);
                }
            }
        }
    }

    // A player that joins with no saved record: at the spawn's column, its
    // place not found yet.
    TestPlayer& fresh(const std::string& name, uint64_t guid) {
        TestPlayer& player = join(name, guid, Vec3(kSpawn.x + 0.5f, kSpawn.y + 1.0f, kSpawn.z + 0.5f));
        player.ready = false;
        return player;
    }

    // Ticks the level until the player has a place.
    void placed(Player& player) {
        pumpUntil([&] {
            level->tick();
            return player.positioned;
        });
    }

    // What lies where a player placed at `eyes` stands.
    struct Footing {
        bool feetInLiquid;
        bool onGround;
        float fromSpawn;
    };
    Footing footingAt(const Vec3& eyes) {
        TileSource& region = level->getDimension(0)->getTileSource();
        const int32_t x = Mth::floorToInt(eyes.x);
        // The small addition keeps rounding from dropping the feet a block: an eye height that
        // subtracts to 3.9999 still floors to 4.
        const int32_t feet = Mth::floorToInt(eyes.y - Player::kEyeHeight + 0.01f);
        const int32_t z = Mth::floorToInt(eyes.z);
        const float dx = eyes.x - (kSpawn.x + 0.5f);
        const float dz = eyes.z - (kSpawn.z + 0.5f);
        // For a player standing on the pond's surface, the blocks at and above the feet are air,
        // so the liquid test alone would pass. The block below the feet tells water from ground.
        return {region.getMaterial(x, feet, z).liquid || region.getMaterial(x, feet + 1, z).liquid,
                region.getMaterial(x, feet - 1, z).blocksMotion && feet == kGround,
                std::sqrt(dx * dx + dz * dz)};
    }
};

} // namespace

// A fresh player, and one that died with no bed, placed at a spawn whose
// column lies in water or lava stand on the nearest dry ground beside it.
TEST_F(PlayerSpawnTest, APlayerPlacedAtASpawnInAPondStandsOnTheDryGroundBesideIt) {
    const struct {
        const char* name;
        const Tile* liquid;
        bool dead;
    } cases[] = {{"water", Tile::stillWater, false},
                 {"lava", Tile::stillLava, false},
                 {"water, after a death", Tile::stillWater, true}};
    uint64_t guid = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pond(*c.liquid, 3);
        TestPlayer& player = fresh(c.name, guid++);
        // The dead case needs a player that has had a place before. Its health is then set to zero
        // and positioned cleared, so the next ticks must find a place again, with the respawn
        // point in the pond.
        if (c.dead) {
            placed(player);
            player.ready = true;
            player.respawnPosition = kSpawn;
            player.getAttribute(SharedAttributes::health).setCurrentValue(0.0f);
            player.positioned = false;
        }
        placed(player);
        const Footing footing = footingAt(player.spawnVec);
        EXPECT_FALSE(footing.feetInLiquid)
            << player.spawnVec.x << " " << player.spawnVec.y << " " << player.spawnVec.z;
        EXPECT_TRUE(footing.onGround);
        // The first dry column is 4 blocks from the spawn in a straight line. A corner at (4, 4)
        // would be about 5.66 away and fail the limit, so a distant corner is not accepted as
        // nearest.
        EXPECT_LT(footing.fromSpawn, 5.5f) << "the nearest dry ground, a step off the pond";
        const auto told = sender.of<RespawnPacket>();
        ASSERT_FALSE(told.empty());
        EXPECT_EQ(told.back()->as<RespawnPacket>()->pos, player.spawnVec);
        // Fills the pond in again, so that the next liquid starts from solid ground.
        pond(*Tile::dirt, 3);
    }
}

// With no dry ground within reach, the player stands at the spawn, on the
// water, as before.
TEST_F(PlayerSpawnTest, WithNoDryGroundWithinReachThePlayerStandsOnTheWaterAtTheSpawn) {
    // Seventeen columns each way put the first dry column 18 blocks from the spawn, beyond the
    // reach of the search.
    pond(*Tile::stillWater, 17);
    TestPlayer& player = fresh("swimmer", 10);
    placed(player);
    EXPECT_EQ(player.spawnVec, Vec3(kSpawn.x + 0.5f, kGround + Player::kEyeHeight, kSpawn.z + 0.5f));
}
