#include "world/entity/player/Player.h"

#include "support/PlayerWorld.h"
#include "support/TestEntity.h"
#include "world/entity/EntityDamageSource.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/level/Level.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/dimension/Dimension.h"

#include <gtest/gtest.h>

namespace {

constexpr TileID kBed = 26;
constexpr TileID kStone = 1;
const TilePos kBedPos(8, 64, 8);

class PlayerSleepTest : public testing::Test {
protected:
    void SetUp() override {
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
        host.world.chunk(static_cast<int>(x) >> 4, 0)
            .addEntity(TestEntity::at(*host.world.region, 0xB20, Vec3(x, 64.0f, 8.5f)));
    }

    PlayerWorld host;
};

} // namespace

TEST_F(PlayerSleepTest, ABedAtNightPutsThePlayerIntoItByItsDirection) {
    EXPECT_EQ(player().startSleepInBed(kBedPos.x, kBedPos.y, kBedPos.z), SleepStatus::Ok);
    EXPECT_TRUE(player().isSleeping());
    EXPECT_EQ(player().getPos(), Vec3(8.5f, 64.9375f, 8.9f));
    EXPECT_EQ(player().bedOffset, Vec3(0.0f, 0.0f, -1.8f));
    EXPECT_FLOAT_EQ(player().bbWidth, 0.2f);
    EXPECT_TRUE(player().entityData.getFlag(Player::kDataPlayerFlags, Player::kPlayerFlagSleeping));
    EXPECT_EQ(player().entityData.getPos(Player::kDataBedPosition), kBedPos);
    EXPECT_EQ(player().getSleepRotation(), 90.0f);
    player().sleepTimer = 40;
    EXPECT_EQ(player().getSleepTimer(), 0) << "reported only while everybody sleeps";
    EXPECT_EQ(player().startSleepInBed(kBedPos.x, kBedPos.y, kBedPos.z), SleepStatus::Unable);
}

TEST_F(PlayerSleepTest, RefusalsByDistanceDayAndMonsters) {
    player().setPos(Vec3(12.5f, 64.0f, 8.5f));
    EXPECT_EQ(player().startSleepInBed(kBedPos.x, kBedPos.y, kBedPos.z), SleepStatus::TooFar);
    player().setPos(Vec3(8.5f, 64.0f, 10.5f));

    addMonster(16.0f);
    EXPECT_EQ(player().startSleepInBed(kBedPos.x, kBedPos.y, kBedPos.z), SleepStatus::NotSafe)
        << "a monster on the edge of the box counts";
    EXPECT_FALSE(player().isSleeping());

    PlayerWorld day;
    day.world.fill(kBedPos, kBedPos, FullTile(kBed, 0));
    day.player->setPos(Vec3(8.5f, 64.0f, 10.5f));
    EXPECT_EQ(day.player->startSleepInBed(kBedPos.x, kBedPos.y, kBedPos.z), SleepStatus::NoSleep);

    // A client goes straight to bed.
    PlayerWorld client(true);
    client.player->setPos(Vec3(100.0f, 64.0f, 100.0f));
    EXPECT_EQ(client.player->startSleepInBed(kBedPos.x, kBedPos.y, kBedPos.z), SleepStatus::Ok);
    EXPECT_TRUE(client.player->isSleeping());
}

TEST_F(PlayerSleepTest, AMonsterEightAndAHalfAwayLetsThePlayerSleep) {
    addMonster(16.5f);
    EXPECT_EQ(player().startSleepInBed(kBedPos.x, kBedPos.y, kBedPos.z), SleepStatus::Ok);
}

TEST_F(PlayerSleepTest, WakingStandsThePlayerUpAndSetsTheRespawnPoint) {
    ASSERT_EQ(player().startSleepInBed(kBedPos.x, kBedPos.y, kBedPos.z), SleepStatus::Ok);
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
    player().die(EntityDamageSource(EntityDamageSource::kCauseFall));
    player().getAttribute(SharedAttributes::health).setCurrentValue(0.0f);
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
    const auto health = host.sender.of<SetHealthPacket>();
    ASSERT_EQ(health.size(), 1u);
    EXPECT_EQ(health[0]->as<SetHealthPacket>()->health, 20);
    EXPECT_EQ(health[0]->peer, player().owner);
}
