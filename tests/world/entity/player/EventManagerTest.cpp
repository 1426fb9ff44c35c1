/*
 * Checks how telemetry events are queued, merged and handed to a listener, using a clock that the
 * tests move by hand. Events pass from recordEvent into the manager's queue and reach the listener
 * only during update. Immediate events leave at every update, while throttled ones are merged when
 * equal and wait until enough records or enough time have built up. The last test swaps the
 * recording listener for the local log, which keeps a limited number of events and drops them
 * while nobody is signed in.
 */
#include "world/entity/player/EventManager.h"

#include "world/entity/player/LocalEventLog.h"
#include "world/entity/player/TelemetryEvents.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Social::Telemetry::EventManager;
using Social::Telemetry::IEventListener;
using Social::Telemetry::TelemetryEvent;

namespace {

// The clock counts in steps of 100 nanoseconds, ten million to the second.
constexpr int64_t kSecond = 10'000'000;

// Holds copies of an event's contents, so the checks can run after the event itself is gone.
struct Received {
    std::string name;
    Json::Value properties;
    Json::Value measurements;
};

// Writes into a vector it does not own. The manager owns the listener, so the vector has to
// outlive the manager.
class RecordingListener : public IEventListener {
public:
    explicit RecordingListener(std::vector<Received>& into) : into(into) {}
    void onEvent(const TelemetryEvent& event) override {
        into.push_back({event.getName(), event.getPropertiesJson(), event.getMeasurementsJson()});
    }
    std::vector<Received>& into;
};

// A manager with a recording listener and a clock the test moves.
class EventManagerTest : public testing::Test {
protected:
    // Builds an event that may be merged. The type is a property and so decides equality: the same
    // name and type merge, a different type makes a new record. The common properties are those
    // the manager holds at the moment of the call.
    TelemetryEvent throttled(const std::string& name, int32_t type) const {
        TelemetryEvent event(name, manager.getCommonProperties());
        event.throttled = true;
        event.addIntProperty("Type", type);
        event.addCountMeasurement("Count", 1);
        return event;
    }
    // Leaves the throttled flag alone, so the event goes out at the next update.
    TelemetryEvent immediate(const std::string& name) const {
        return TelemetryEvent(name, manager.getCommonProperties());
    }

    // The list and the clock are declared before the manager because its listener and its clock
    // function refer to them. They are built first and destroyed last.
    std::vector<Received> received;
    int64_t now = 1000 * kSecond;
    EventManager manager{std::make_unique<RecordingListener>(received), [this] { return now; }};
};

} // namespace

TEST_F(EventManagerTest, EqualThrottledEventsMergeIntoOneRecord) {
    for (int i = 0; i < 50; ++i) {
        manager.recordEvent(throttled("BlockBroken", 4));
    }
    // 61 seconds, because a single record leaves only after more than a minute.
    now += 61 * kSecond;
    manager.update();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].name, "BlockBroken");
    EXPECT_EQ(received[0].measurements["Count"].asInt(), 50) << "1 + 49 merges";
    EXPECT_EQ(received[0].properties["Type"].asInt(), 4);
    EXPECT_EQ(received[0].properties["BuildNumber"].asString(), "v0.11.0");
    EXPECT_EQ(received[0].properties["Flavor"].asString(), "Alpha");
    EXPECT_EQ(received[0].properties["Plat"].asString(), "Win10");
    EXPECT_TRUE(received[0].properties["Cheevos"].asBool());
}

TEST_F(EventManagerTest, OnlyEventsWithEqualPropertiesMerge) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since none of the lambdas below captures anything.
        void (*change)(TelemetryEvent&);
        size_t records;
    };
    // Equality covers the kind of a value as well as the value, so a signed 1 and an unsigned 1
    // stay apart. An extra property or an extra measurement also separates two events, even when
    // everything they share is equal.
    const Case cases[] = {
        {"a different value", [](TelemetryEvent& e) { e.addIntProperty("AcquisitionMethodID", 3); }, 2},
        {"the same value", [](TelemetryEvent& e) { e.addIntProperty("AcquisitionMethodID", 1); }, 1},
        {"the same number of another kind",
         [](TelemetryEvent& e) { e.addUIntProperty("AcquisitionMethodID", 1); }, 2},
        {"one property more",
         [](TelemetryEvent& e) {
             e.addIntProperty("AcquisitionMethodID", 1);
             e.addIntProperty("Extra", 0);
         },
         2},
        {"one measurement more",
         [](TelemetryEvent& e) {
             e.addIntProperty("AcquisitionMethodID", 1);
             e.addCountMeasurement("Other", 9);
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        received.clear();
        TelemetryEvent first = throttled("ItemAcquired", 4);
        first.addIntProperty("AcquisitionMethodID", 1);
        TelemetryEvent second = throttled("ItemAcquired", 4);
        c.change(second);
        manager.recordEvent(first);
        manager.recordEvent(second);
        // Each case ends with a flush, so the next one starts with an empty queue.
        now += 61 * kSecond;
        manager.update();
        EXPECT_EQ(received.size(), c.records);
    }
}

TEST_F(EventManagerTest, MergingAddsByTheQueuedEventsAggregation) {
    TelemetryEvent crafted("ItemCrafted", manager.getCommonProperties());
    crafted.throttled = true;
    // Traced over the three events: Count is 4 + 4 + 1 = 9 and Metres is 0.25 + 0.25 + 1.0 = 1.5.
    // Times starts at 7 and gains 1 from the second event; the third does not carry it, so it ends
    // at 8.
    crafted.addSumMeasurement("Count", uint8_t{4});
    crafted.addSumMeasurement("Metres", 0.25f);
    crafted.addCountMeasurement("Times", 7);
    TelemetryEvent more = crafted;
    // Carries three measurements like the queued event, but one has another name. Names and values
    // of measurements do not keep events apart, whereas a different number of them does, as the
    // test above shows.
    TelemetryEvent lacking("ItemCrafted", manager.getCommonProperties());
    lacking.throttled = true;
    lacking.addSumMeasurement("Count", uint8_t{1});
    lacking.addSumMeasurement("Metres", 1.0f);
    lacking.addCountMeasurement("Unknown", 1);
    manager.recordEvent(crafted);
    manager.recordEvent(more);
    manager.recordEvent(lacking); // equal: measurements take no part
    now += 61 * kSecond;
    manager.update();
    ASSERT_EQ(received.size(), 1u);
    const Json::Value& merged = received[0].measurements;
    EXPECT_EQ(merged["Count"].type(), Json::realValue) << "a sum becomes a real";
    EXPECT_DOUBLE_EQ(merged["Count"].asDouble(), 9.0);
    EXPECT_DOUBLE_EQ(merged["Metres"].asDouble(), 1.5);
    EXPECT_EQ(merged["Times"].asInt(), 8) << "a count adds 1 whatever the other carries, when it has it";
    EXPECT_FALSE(merged.isMember("Unknown")) << "what the queued event lacks is dropped";
}

TEST_F(EventManagerTest, ThrottledBatchesWaitForMoreThanTwentyRecordsOrAMinute) {
    struct Case {
        const char* name;
        int throttledRecords;
        int immediateNames; // each recorded twice
        int64_t seconds;
        bool flushed;
    };
    // Both limits are strict: 60 seconds or 20 records still wait, 61 seconds or 21 records go.
    // Immediate events count towards the 20 once per name: 20 and one name make 21 and flush,
    // while 19 and one name recorded twice make 20 and wait.
    const Case cases[] = {
        {"one record, a minute", 1, 0, 60, false},
        {"one record, over a minute", 1, 0, 61, true},
        {"twenty records", 20, 0, 0, false},
        {"twenty-one records", 21, 0, 0, true},
        {"twenty and the first immediate event of a name", 20, 1, 0, true},
        {"nineteen and one name twice", 19, 1, 0, false},
        {"nothing pending, over a minute", 0, 0, 61, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new manager per case starts with an empty queue and begins its minute at the current
        // time, so the cases do not affect each other.
        EventManager fresh{std::make_unique<RecordingListener>(received), [this] { return now; }};
        received.clear();
        for (int i = 0; i < c.throttledRecords; ++i) {
            // The index becomes the type, which keeps the records from merging and makes their
            // number equal to the loop count.
            fresh.recordEvent(throttled("BlockPlaced", i));
        }
        for (int i = 0; i < c.immediateNames; ++i) {
            fresh.recordEvent(immediate("EndOfDay"));
            fresh.recordEvent(immediate("EndOfDay"));
        }
        now += c.seconds * kSecond;
        fresh.update();
        // Immediate events are not merged, so a name recorded twice arrives twice, whether or not
        // the throttled ones are flushed.
        const size_t immediateEvents = static_cast<size_t>(c.immediateNames) * 2;
        EXPECT_EQ(received.size(), immediateEvents + (c.flushed ? c.throttledRecords : 0))
            << "immediate events go at every update";
    }
}

TEST_F(EventManagerTest, AFlushRestartsTheMinute) {
    manager.recordEvent(throttled("BlockPlaced", 1));
    now += 61 * kSecond;
    manager.update();
    ASSERT_EQ(received.size(), 1u);
    // The first record has already been sent, so this equal event opens a new one instead of
    // merging into it.
    manager.recordEvent(throttled("BlockPlaced", 1));
    now += 30 * kSecond;
    manager.update();
    EXPECT_EQ(received.size(), 1u) << "30 seconds after the last batch";
    // 30 + 31 seconds make 61 since the last flush, just past the limit.
    now += 31 * kSecond;
    manager.update();
    EXPECT_EQ(received.size(), 2u);
}

TEST_F(EventManagerTest, PropertyTables) {
    EXPECT_EQ(manager.getGlobalProperty("Unset").second, Json::Value(0));
    // The type is checked too: an unset property reads as the integer 0, not as null or a real.
    EXPECT_EQ(manager.getGlobalProperty("Unset").second.type(), Json::intValue);
    manager.setGlobalProperty("Seen", 0.5f);
    EXPECT_EQ(manager.getGlobalProperty("Seen").second.type(), Json::realValue);
    manager.eraseGlobalProperty("Seen");
    EXPECT_EQ(manager.getGlobalProperty("Seen").second.type(), Json::intValue);

    // An event copies the common properties when it is built, so this one must be made before the
    // two changes below.
    const TelemetryEvent before = immediate("Before");
    manager.setCommonProperty("Mode", uint32_t{1});
    manager.setCommonProperty("MultiplayerCorrelationId", "abc");
    TelemetryEvent after = immediate("After");
    after.addUIntProperty("Mode", 7); // a name the event holds keeps its first value
    EXPECT_FALSE(before.getPropertiesJson().isMember("Mode")) << "changes reach later events only";
    EXPECT_EQ(after.getPropertiesJson()["Mode"].asUInt(), 1u);
    EXPECT_EQ(after.getPropertiesJson()["MultiplayerCorrelationId"].asString(), "abc");
}

TEST(LocalEventLogTest, KeepsTheNewestEventsWhileSomeoneIsSignedIn) {
    bool signedIn = false;
    // No clock is passed, and none is needed: these events are not throttled and leave at each
    // update. The sign-in state is read through the lambda, so the test can change it later.
    EventManager manager{std::make_unique<Social::Telemetry::LocalEventLog>([&] { return signedIn; })};
    // The log is shared by the whole program, so it is cleared here and again at the end to keep
    // tests apart.
    TelemetryEvents::localLog().clear();
    TelemetryEvent event("ItemDropped", manager.getCommonProperties());
    event.addIntProperty("Type", 3);
    manager.recordEvent(event);
    manager.update();
    EXPECT_TRUE(TelemetryEvents::localLog().empty()) << "nobody signed in: dropped";
    signedIn = true;
    // Signing in does not bring the event back, because the earlier update had already taken it
    // from the queue.
    manager.update();
    EXPECT_TRUE(TelemetryEvents::localLog().empty()) << "the queue was emptied";

    // Five events more than the log can hold, numbered from 0. The oldest five, 0 to 4, are pushed
    // out, so the front is 5 and the back is kLimit + 4.
    for (size_t i = 0; i < TelemetryEvents::kLimit + 5; ++i) {
        TelemetryEvent numbered("ItemDropped", manager.getCommonProperties());
        numbered.addIntProperty("Type", static_cast<int32_t>(i));
        manager.recordEvent(numbered);
    }
    manager.update();
    // An assert and not an expect, since front() and back() below must not run on an empty log.
    ASSERT_EQ(TelemetryEvents::localLog().size(), TelemetryEvents::kLimit);
    EXPECT_EQ(TelemetryEvents::localLog().front().properties["Type"].asInt(), 5);
    EXPECT_EQ(TelemetryEvents::localLog().back().properties["Type"].asUInt(), TelemetryEvents::kLimit + 4);
    EXPECT_EQ(TelemetryEvents::localLog().back().name, "ItemDropped");
    TelemetryEvents::localLog().clear();
}
