/*
 * Checks that a tracker turns the second of two quick presses of a button into another button.
 * pressAndRelease sets the shared manual clock, sends a press and a release at that same instant
 * and drains the queue, so one call is one complete click. The time of the last press is kept in
 * the tracker between calls, and the tests pass times that rise from call to call.
 */
#include "Input/DoublePressTracker.h"

#include "Input/ButtonIdRegistry.h"
#include "support/InputTestDoubles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class DoublePressTrackerTest : public testing::Test {
protected:
    DoublePressTrackerTest() : tracker(queue, registry, &ManualClock::read) {
        registry.registerButton("button.select");
        registry.registerButton("button.double");
        registry.registerButton("button.other");
        // Both entries listen to button.select. Presses 250 ms apart are let through in the test
        // below, so the 1000 ms entry behind the first has no effect.
        tracker.setMapping(
            {{"button.double", "button.select", 250}, {"button.other", "button.select", 1000}});
        select = registry.getButtonId("button.select");
        result = registry.getButtonId("button.double");
        ManualClock::nowS = 5000.0;
    }

    // What the tracker answers and queues for a press and release at `ms`
    // after the start: "pass" for an event let through, "<id>+" or "<id>-" for
    // a queued replacement.
    std::vector<std::string> pressAndRelease(double ms) {
        ManualClock::nowS = 5000.0 + ms / 1000.0;
        std::vector<std::string> out;
        for (bool down : {true, false}) {
            if (tracker.onButton(select, down) == TrackerAnswer::Tracked) {
                out.push_back("pass");
            }
        }
        while (!queue.empty()) {
            const InputEvent event = queue.front();
            queue.pop_front();
            out.push_back(std::to_string(event.button.buttonId) + (event.button.down ? "+" : "-"));
        }
        return out;
    }

    ButtonIdRegistry registry;
    InputEventQueue queue;
    DoublePressTracker tracker;
    int16_t select = 0;
    int16_t result = 0;
};

TEST_F(DoublePressTrackerTest, ASecondPressWithinTheIntervalBecomesTheResult) {
    const std::vector<std::string> pass{"pass", "pass"};
    const std::vector<std::string> replaced{std::to_string(result) + "+", std::to_string(result) + "-"};
    EXPECT_EQ(pressAndRelease(0), pass);
    EXPECT_EQ(pressAndRelease(200), replaced);
    // A third quick press starts over.
    EXPECT_EQ(pressAndRelease(300), pass);
    // Measured press to press, strictly less than the interval.
    EXPECT_EQ(pressAndRelease(550), pass);
    // 799 - 550 is 249 and inside the interval, while 550 - 300 is exactly 250 and was not.
    EXPECT_EQ(pressAndRelease(799), replaced);
}

TEST_F(DoublePressTrackerTest, UntrackedButtonsAreNotTrackedAndSetMappingForgetsTiming) {
    // button.other appears in the mapping only as a result, so its own presses are not tracked.
    EXPECT_EQ(tracker.onButton(registry.getButtonId("button.other"), true), TrackerAnswer::NotTracked);
    pressAndRelease(0);
    // The press at 0 would make the one at 100 a double press; setting the mapping anew drops it.
    tracker.setMapping({{"button.double", "button.select", 250}});
    EXPECT_EQ(pressAndRelease(100), (std::vector<std::string>{"pass", "pass"}));
}

TEST_F(DoublePressTrackerTest, AClockFarIntoUptimeStillMeasuresIntervals) {
    // 30 days of uptime: past what 32-bit milliseconds hold.
    const double start = 30.0 * 86400.0 - 5000.0;
    // The clock reads 2,592,000 s, or 2,592,000,000 ms, above the signed 32-bit limit of
    // 2,147,483,647; start leaves out the 5000 s that pressAndRelease adds.
    EXPECT_EQ(pressAndRelease(start * 1000.0), (std::vector<std::string>{"pass", "pass"}));
    EXPECT_EQ(pressAndRelease(start * 1000.0 + 100.0),
              (std::vector<std::string>{std::to_string(result) + "+", std::to_string(result) + "-"}));
}

} // namespace
