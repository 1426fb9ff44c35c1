/*
 * Checks which telemetry events a player's actions produce and what they carry. Each fire function
 * goes through the manager set on the player, which queues the event and may merge it with others
 * like it. The fixture supplies the manager's clock, and flush() moves it on so that queued events
 * reach a listener that copies them into one vector. That vector keeps growing until a test clears
 * it, so counts are either running totals or need a clear between steps.
 */
#include "world/entity/player/TelemetryEvents.h"

#include "Core/Math/UUID.h"
#include "support/PlayerWorld.h"
#include "support/TestPlayer.h"
#include "world/entity/animal/Cow.h"
#include "world/entity/monster/Zombie.h"
#include "world/entity/player/EventManager.h"
#include "world/item/ItemInstance.h"
#include "world/level/storage/LevelData.h"
#include "world/level/tile/Tile.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using Social::Telemetry::EventManager;
using Social::Telemetry::IEventListener;
using Social::Telemetry::TelemetryEvent;

namespace {

struct Received {
    std::string name;
    Json::Value properties;
    Json::Value measurements;
};

// Copies the name and both JSON parts out of each event, so nothing in the vector refers to an
// event after the callback returns. The vector itself is borrowed and must outlive the listener.
class RecordingListener : public IEventListener {
public:
    explicit RecordingListener(std::vector<Received>& into) : into(into) {}
    void onEvent(const TelemetryEvent& event) override {
        into.push_back({event.getName(), event.getPropertiesJson(), event.getMeasurementsJson()});
    }
    std::vector<Received>& into;
};

// The local player of a host world, recording with a manager whose events
// the test reads after flush().
class TelemetryEventsTest : public testing::Test {
protected:
    // Both settings are needed for recording: the player has to be local and has to have a
    // manager.
    void SetUp() override {
        host.player->local = true;
        host.player->setEventing(&manager);
    }
    // Everything queued, the throttled batch too.
    std::vector<Received>& flush() {
        // Jumps the clock far enough for the throttled batch to be due when update() runs. Without
        // the jump, events being merged would stay in the manager.
        now += 61 * 10'000'000LL;
        manager.update();
        return received;
    }
    // Flushes first, then returns copies of the matches. The shared vector is left as it was, so a
    // second call for another name still finds events delivered by the first.
    std::vector<Received> named(const std::string& name) {
        std::vector<Received> found;
        for (const Received& event : flush()) {
            if (event.name == name) {
                found.push_back(event);
            }
        }
        return found;
    }
    void atTime(int32_t time) { host.world.level.getLevelData().time = time; }

    PlayerWorld host;
    std::vector<Received> received;
    int64_t now = 0;
    // Declared last on purpose of order: members are built from top to bottom and destroyed in
    // reverse, so the vector the listener writes to and the clock value the lambda reads both
    // outlive the manager.
    EventManager manager{std::make_unique<RecordingListener>(received), [this] { return now; }};
};

// Times of day (0 noon, 0.5 midnight) of these level times.
constexpr int32_t kBeforeQuarter = 8640; // about 0.17
constexpr int32_t kAfterQuarter = 12480; // about 0.38

} // namespace

TEST_F(TelemetryEventsTest, OnlyTheLocalPlayerWithAManagerRecords) {
    Cow cow(*host.world.region);
    const ItemInstance dirt(*Tile::dirt, 1, 0);
    // Each label doubles as the event name expected. The crafting session is the exception, as it
    // sets a global property and queues no event. It must stay last, because it leaves the session
    // number at 1 and the check for 0 would fail for any entry after it.
    const std::vector<std::pair<const char*, std::function<void(Player&)>>> calls = {
        {"BlockBroken", [](Player& p) { TelemetryEvents::fireBlockBroken(p, FullTile(1)); }},
        {"ItemAcquired", [&](Player& p) { TelemetryEvents::fireItemAcquired(p, dirt, 1, 1); }},
        {"ItemCrafted", [&](Player& p) { TelemetryEvents::fireItemCrafted(p, dirt); }},
        {"MobInteracted", [&](Player& p) { TelemetryEvents::fireMobInteracted(p, cow, 1); }},
        {"PlayerTravelled", [](Player& p) { TelemetryEvents::firePlayerTravelled(p, 1.0f); }},
        {"PortalUsed", [](Player& p) { TelemetryEvents::firePortalUsed(p, 1); }},
        {"AwardAchievement", [](Player& p) { TelemetryEvents::fireAwardAchievement(p, 7); }},
        {"MultiplayerRoundEnd", [](Player& p) { TelemetryEvents::fireMultiplayerRoundEnd(p, 0); }},
        {"crafting session", [](Player& p) { TelemetryEvents::startCraftingSession(p, 2); }},
    };
    // The second player has the manager but is not local, so a silent result can be put down to
    // that alone.
    std::unique_ptr<TestPlayer> remote = TestPlayer::make(host.world.level, "tova", 8, false);
    remote->setEventing(&manager);
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        // Two silent calls come first, from the remote player and from the local one without a
        // manager. The local player with the manager restored then has to produce exactly one
        // event.
        call(*remote);
        host.player->setEventing(nullptr);
        call(*host.player);
        EXPECT_TRUE(flush().empty());
        EXPECT_EQ(manager.getGlobalProperty("CraftingSessionID").second.asInt(), 0);
        host.player->setEventing(&manager);
        call(*host.player);
        if (std::string(name) == "crafting session") {
            EXPECT_EQ(manager.getGlobalProperty("CraftingSessionID").second.asInt(), 1);
        } else {
            ASSERT_EQ(flush().size(), 1u);
            EXPECT_EQ(received[0].name, name);
        }
        received.clear();
    }
}

TEST_F(TelemetryEventsTest, EndOfDayFiresOncePastAQuarterOfTheDay) {
    struct Step {
        int32_t time;
        bool stopped;
        size_t events;
    };
    // The events column is a running total, as the vector is not cleared between steps. An event
    // needs a time seen before the quarter followed by one after it, so the first step alone gives
    // none.
    const Step steps[] = {
        {kAfterQuarter, false, 0},                             // the first tick: nothing seen before
        {kBeforeQuarter, false, 0},                            // not past
        {kAfterQuarter, false, 1},                             // past
        {kAfterQuarter, false, 1},                             // once
        {kBeforeQuarter, true, 1},                             // stopped: the time seen is kept
        {kAfterQuarter, true, 1},   {kAfterQuarter, false, 1}, // the stored time was after the quarter
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        atTime(steps[i].time);
        // A stop time of 0 freezes the day cycle and -1 lets it run. If the frozen steps stored
        // their time, the early one would make a later step fire a second event.
        host.world.level.getLevelData().dayCycleStopTime = steps[i].stopped ? 0 : -1;
        TelemetryEvents::fireEndOfDay(*host.player);
        flush();
        EXPECT_EQ(received.size(), steps[i].events);
    }
    EXPECT_GT(manager.getGlobalProperty("TimeOfDay").second.asDouble(), 0.25);
    EXPECT_EQ(manager.getGlobalProperty("TimeOfDay").second.type(), Json::realValue);
}

TEST_F(TelemetryEventsTest, CraftingSessionsNumberTheCraftedItems) {
    TelemetryEvents::startCraftingSession(*host.player, 2);
    // The second start replaces the first and takes number 2. An argument of 0 records no crafting
    // table, and the 3 used further down records one.
    TelemetryEvents::startCraftingSession(*host.player, 0);
    EXPECT_EQ(manager.getGlobalProperty("CraftingSessionID").second, Json::Value(2));
    EXPECT_EQ(manager.getGlobalProperty("UsedCraftingTable").second, Json::Value(false));
    const ItemInstance planks(*Tile::dirt, 4, 2);
    TelemetryEvents::fireItemCrafted(*host.player, planks);
    TelemetryEvents::fireItemCrafted(*host.player, planks);
    TelemetryEvents::startCraftingSession(*host.player, 3);
    TelemetryEvents::fireItemCrafted(*host.player, planks);
    TelemetryEvents::fireCraftingSessionCompleted(*host.player);

    const std::vector<Received> crafted = named("ItemCrafted");
    // Two crafts in session 2 merge into one record with a count of 4 + 4 = 8. The craft in
    // session 3 has other properties, so it stays a separate record with a count of 4.
    ASSERT_EQ(crafted.size(), 2u) << "one record per session";
    for (const Received& event : crafted) {
        const bool first = event.properties["CraftingSessionID"].asInt() == 2;
        EXPECT_EQ(event.properties["CraftingSessionID"].type(), Json::intValue);
        EXPECT_EQ(event.properties["UsedCraftingTable"], Json::Value(!first));
        EXPECT_EQ(event.properties["Type"].asInt(), Tile::dirt->id);
        EXPECT_EQ(event.properties["AuxType"].asInt(), 2);
        EXPECT_DOUBLE_EQ(event.measurements["Count"].asDouble(), first ? 8.0 : 4.0);
    }
    const std::vector<Received> completed = named("CraftingSessionCompleted");
    ASSERT_EQ(completed.size(), 1u);
    // Completion reports the session current at that time, number 3, with its own table flag.
    EXPECT_EQ(completed[0].properties["CraftingSessionID"], Json::Value(3));
    EXPECT_EQ(completed[0].properties["UsedCraftingTable"], Json::Value(true));
}

TEST_F(TelemetryEventsTest, RoundEndCarriesTheRoundStartedOrZeros) {
    // No round has been started, so the ids are plain zeros, while the exit status still comes
    // from the argument.
    TelemetryEvents::fireMultiplayerRoundEnd(*host.player, 3);
    std::vector<Received> ends = named("MultiplayerRoundEnd");
    ASSERT_EQ(ends.size(), 1u);
    for (const char* key : {"RoundId", "SectionId", "MatchTypeId", "GameplayModeId", "DifficultyLevelId"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(ends[0].properties[key], Json::Value(0));
        // JSON values of different number types do not compare equal, so signed and unsigned zeros
        // are distinct in these checks. A missing key would read as null and fail too.
        EXPECT_EQ(ends[0].properties[key].type(), Json::intValue);
    }
    EXPECT_EQ(ends[0].properties["ExitStatusId"], Json::Value(3));
    // Drops the first round end, so that the count of three below covers the start, the end and
    // the achievement.
    received.clear();

    host.world.level.getLevelData().gameType = 0;
    const UUID round(0x0123456789ABCDEFull, 0x0FEDCBA987654321ull);
    TelemetryEvents::fireMultiplayerRoundStart(*host.player, host.world.level, round, "corr");
    TelemetryEvents::fireMultiplayerRoundEnd(*host.player, 1);
    TelemetryEvents::fireAwardAchievement(*host.player, 10);
    flush();
    ASSERT_EQ(received.size(), 3u);
    for (const Received& event : received) {
        SCOPED_TRACE(event.name);
        EXPECT_EQ(event.properties["MultiplayerCorrelationId"].asString(), "corr");
        EXPECT_EQ(event.properties["Mode"], Json::Value(Json::UInt(0)));
        // The achievement is fired after the end, so it still has the correlation id and the mode
        // but must have no round id.
        const bool inRound = event.name != "AwardAchievement";
        EXPECT_EQ(event.properties.isMember("RoundId"), inRound) << "the end forgets the round";
        if (inRound) {
            EXPECT_EQ(event.properties["RoundId"].asString(), round.asString());
            EXPECT_EQ(event.properties["SectionId"], Json::Value(0));
            EXPECT_EQ(event.properties["GameplayModeId"], Json::Value(Json::UInt(0)));
            EXPECT_EQ(event.properties["DifficultyLevelId"],
                      Json::Value(Json::UInt(host.world.level.getDifficulty())));
        }
    }
}

TEST_F(TelemetryEventsTest, WorldLoadedSetsCheevosModeAndDimension) {
    struct Case {
        int32_t gameType;
        bool loadedInCreative;
        bool cheevos;
    };
    // Achievements stay on for one combination: game type 0 in a world that has not been loaded in
    // creative. Either creative mode now or the flag from before turns them off.
    for (const Case& c : {Case{0, false, true}, Case{0, true, false}, Case{1, false, false}}) {
        SCOPED_TRACE(c.gameType * 10 + c.loadedInCreative);
        // A copy is changed, so the world's own level data stays the same for the next case.
        LevelData data = host.world.level.getLevelData();
        data.gameType = c.gameType;
        data.hasBeenLoadedInCreative = c.loadedInCreative;
        data.seed = -2;
        TelemetryEvents::fireWorldLoaded(*host.player, data);
        const std::vector<Received> loaded = named("WorldLoaded");
        ASSERT_EQ(loaded.size(), 1u);
        EXPECT_EQ(loaded[0].properties["Cheevos"], Json::Value(c.cheevos));
        EXPECT_EQ(loaded[0].properties["Mode"], Json::Value(Json::UInt(c.gameType)));
        EXPECT_EQ(loaded[0].properties["Dim"], Json::Value(Json::UInt(0)));
        // The seed is reported as unsigned 32 bits, so -2 becomes 4294967294.
        EXPECT_EQ(loaded[0].properties["WorldSeed"], Json::Value(Json::UInt(0xFFFFFFFEu)));
        received.clear();
    }
}

TEST_F(TelemetryEventsTest, TravelCarriesTheBiomeAndAddsUpItsMetres) {
    TelemetryEvents::firePlayerTravelled(*host.player, 0.5f);
    TelemetryEvents::firePlayerTravelled(*host.player, 0.25f);
    const std::vector<Received> travelled = named("PlayerTravelled");
    ASSERT_EQ(travelled.size(), 1u);
    // Two trips with the same properties become one record, and their distances are added: 0.5 +
    // 0.25 = 0.75. These values are exact in binary, so the float arguments lose nothing.
    EXPECT_DOUBLE_EQ(travelled[0].measurements["MetersTravelled"].asDouble(), 0.75);
    EXPECT_TRUE(travelled[0].properties.isMember("Biome"));
    // The expected method depends on the player's state in this world: 0 on the ground and 5 off
    // it.
    EXPECT_EQ(travelled[0].properties["TravelMethodType"],
              Json::Value(Json::UInt(host.player->onGround ? 0 : 5)));
    EXPECT_EQ(travelled[0].properties["HasRelevantBuff"], Json::Value(false));
}

TEST_F(TelemetryEventsTest, MobKilledNamesTheWeaponOfAMobKiller) {
    Zombie zombie(*host.world.region);
    Cow cow(*host.world.region);
    TelemetryEvents::fireMobKilled(*host.player, host.player.get(), zombie, 2);
    // With no killer there is no weapon to look up, so the weapon type is 0. The event is still
    // recorded.
    TelemetryEvents::fireMobKilled(*host.player, nullptr, cow, 1);
    const std::vector<Received> killed = named("MobKilled");
    ASSERT_EQ(killed.size(), 2u);
    EXPECT_EQ(killed[0].properties["MobType"].asInt(), Zombie::kType);
    EXPECT_EQ(killed[0].properties["IsMonster"], Json::Value(true));
    // The kill method is the last argument passed on unchanged, as an unsigned number.
    EXPECT_EQ(killed[0].properties["KillMethodType"], Json::Value(Json::UInt(2)));
    EXPECT_EQ(killed[1].properties["IsMonster"], Json::Value(false));
    EXPECT_EQ(killed[1].properties["WeaponType"], Json::Value(0));
}
