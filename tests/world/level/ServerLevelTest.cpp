/*
 * Plays two host-side rules against a full level with joined players and a recording sender:
 * skipping the night once everyone sleeps, and clearing monsters when the difficulty drops to
 * peaceful. updateSleepingPlayerList sets the all-asleep flag, and a later tick acts on it once
 * the sleep timers are long enough. setDifficulty acts only on a change, so the order of calls
 * matters in both tests.
 */
#include "world/level/ServerLevel.h"

#include "support/HostLevelTest.h"
#include "support/TestEntity.h"
#include "world/level/Spawner.h"
#include "world/level/Weather.h"

#include <gtest/gtest.h>

#include <memory>

using ServerLevelTest = HostLevelTest;

TEST_F(ServerLevelTest, WhenEveryoneHasSleptTheNightIsSkipped) {
    ServerLevel& host = open();
    EXPECT_FALSE(host.areAllPlayersAsleep()) << "a level without players never sleeps";
    host.updateSleepingPlayerList();
    EXPECT_FALSE(host.allPlayersSleeping);

    TestPlayer& a = join("a", 1, Vec3(8, 64, 8));
    TestPlayer& b = join("b", 2, Vec3(8, 64, 8));
    a.sleepFor(500);
    host.updateSleepingPlayerList();
    EXPECT_FALSE(host.allPlayersSleeping) << "b is awake";
    b.sleepFor(500);
    // Forgets the packets sent while joining, so the event counted next comes from the change to
    // all asleep.
    sender.sent.clear();
    host.updateSleepingPlayerList();
    ASSERT_TRUE(host.allPlayersSleeping);
    ASSERT_EQ(sender.of<LevelEventPacket>().size(), 1u);
    EXPECT_EQ(sender.of<LevelEventPacket>()[0]->as<LevelEventPacket>()->eventId, Level::kEventAllSleeping);
    EXPECT_EQ(a.sleepTimer, 0) << "the sleep fade starts over";
    host.updateSleepingPlayerList();
    EXPECT_EQ(sender.of<LevelEventPacket>().size(), 1u) << "only on the change to all asleep";

    // Not before every timer reaches 100.
    a.sleepTimer = 100;
    b.sleepTimer = 99;
    host.levelData.time = 19198;
    host.tick();
    EXPECT_EQ(host.getTime(), 19199);

    Weather& weather = host.getDimension(0)->getWeather();
    // Gives the skipped night some weather to stop; the two level events checked below depend on
    // it.
    weather.rain = weather.oRain = 0.6f;
    b.sleepTimer = 100;
    sender.sent.clear();
    // The night is skipped after the tick's clock step: it sees 19199.
    host.levelData.time = 19198;
    host.tick();
    // Days are 19200 ticks long: the clock steps from 19198 to 19199, and the next multiple of
    // 19200 is the morning.
    EXPECT_EQ(host.getTime(), 19200);
    EXPECT_FALSE(a.isSleeping());
    EXPECT_FALSE(host.allPlayersSleeping);
    EXPECT_EQ(weather.rain, 0.0f) << "the weather stops";
    const auto times = sender.of<SetTimePacket>();
    ASSERT_EQ(times.size(), 1u);
    EXPECT_EQ(times[0]->as<SetTimePacket>()->time, 19200);
    EXPECT_EQ(a.dirtySends, 1) << "peaceful sleepers wake restored";
    EXPECT_EQ(sender.of<LevelEventPacket>().size(), 2u) << "rain and lightning stop";

    struct Case {
        int32_t seen; // the time when the sleepers are checked
        int32_t after;
    };
    // At exactly the start of a day a whole day passes; near the end of the
    // moon cycle the morning is 153600 for one tick, then 1.
    for (const Case& c : {Case{19200, 38400}, Case{153599, 153600}}) {
        SCOPED_TRACE(c.seen);
        a.sleepFor(100);
        b.sleepFor(100);
        // The previous skip cleared the flag, so it is set directly here.
        host.allPlayersSleeping = true;
        // One less than `seen`, because the tick steps the clock before it looks at the sleepers.
        host.levelData.time = c.seen - 1;
        host.tick();
        EXPECT_EQ(host.getTime(), c.after);
    }
    host.tick();
    // 153600 + 1 wraps at 153600 to 1.
    EXPECT_EQ(host.getTime(), 1);
}

TEST_F(ServerLevelTest, PeacefulRemovesTheIndexedMonstersOutsideCreative) {
    ServerLevel& host = open();
    Player& player = join("a", 1, Vec3(8, 64, 8));
    // The area has to be loaded before entities are added to it.
    pumpUntil([&] { return readyAround(player); });
    TileSource& region = host.getDimension(0)->getTileSource();
    host.setDifficulty(2);
    ASSERT_TRUE(host.getSpawner().allowMonsters);
    const auto add = [&](EntityType type, float x) {
        auto entity = TestEntity::at(region, type, Vec3(x, 65, 4));
        return host.addEntity(std::move(entity));
    };
    // Two monsters and one entity that isn't; only the last may outlive the change to peaceful.
    ASSERT_TRUE(add(0xB20, 2));
    ASSERT_TRUE(add(0xB21, 3));
    ASSERT_TRUE(add(0x10D, 4));
    const auto difficulties = sender.of<SetDifficultyPacket>();
    ASSERT_EQ(difficulties.size(), 1u);
    host.setDifficulty(2);
    EXPECT_EQ(sender.of<SetDifficultyPacket>().size(), 1u) << "the same difficulty sends nothing";

    host.levelData.gameType = 1;
    host.setDifficulty(0);
    // Counts the three entities added above; the joined player isn't in this map.
    EXPECT_EQ(host.getDimension(0)->entitiesById.size(), 3u) << "creative keeps its monsters";
    EXPECT_FALSE(host.getSpawner().allowMonsters);
    EXPECT_TRUE(add(0xB22, 5)) << "and creative may add more";

    host.levelData.gameType = 0;
    // The difficulty is already 0, so it goes through 1 to make the next call a change.
    host.setDifficulty(1);
    host.setDifficulty(0);
    // Four entities were there, counting the one added in creative; the three monsters go and
    // 0x10D stays.
    EXPECT_EQ(host.getDimension(0)->entitiesById.size(), 1u);
    EXPECT_FALSE(add(0xB23, 6));
}
