/*
 * Feeds button presses and releases to a chord tracker and checks both its answer to an event and
 * the replacement events it queues. A test sets a mapping of results to component buttons, then
 * calls step for one event at a time. step drains the queue, so a returned list belongs to that
 * one event. Chord progress lives in the tracker and carries over from step to step until the next
 * setMapping.
 */
#include "Input/ChordTracker.h"

#include "Input/ButtonIdRegistry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Buttons "a" to "f" and results "ab", "abc", "same"... registered by name;
// steps report what the tracker answers and queues, as "pass" / "eat" and
// "<result>+" / "<result>-".
class ChordTrackerTest : public testing::Test {
protected:
    ChordTrackerTest() : tracker(queue, registry) {
        for (const char* name :
             {"a", "b", "c", "d", "e", "f", "ab", "abc", "cd", "same1", "same2", "de", "ef"}) {
            registry.registerButton(name);
            // Ids are handed out in registration order from 0 and no name repeats, so names[id]
            // gives the name back; a duplicate here would shift the later ids.
            names.emplace_back(name);
        }
    }

    std::vector<std::string> step(const std::string& button, bool down) {
        std::vector<std::string> out;
        const TrackerAnswer answer = tracker.onButton(registry.getButtonId(button), down);
        out.push_back(answer == TrackerAnswer::Consumed  ? "eat"
                      : answer == TrackerAnswer::Tracked ? "pass"
                                                         : "none");
        while (!queue.empty()) {
            const InputEvent event = queue.front();
            queue.pop_front();
            out.push_back(names[static_cast<size_t>(event.button.buttonId)] +
                          (event.button.down ? "+" : "-"));
        }
        return out;
    }

    ButtonIdRegistry registry;
    InputEventQueue queue;
    ChordTracker tracker;
    std::vector<std::string> names;
};

TEST_F(ChordTrackerTest, TheCompletingPressAndTheFirstReleaseAreReplacedByTheResult) {
    tracker.setMapping({{"ab", {"a", "b"}}});
    EXPECT_THAT(step("a", true), ElementsAre("pass"));
    EXPECT_THAT(step("b", true), ElementsAre("eat", "ab+"));
    // Releasing one component ends the chord; the release of b then finds it incomplete and passes
    // through.
    EXPECT_THAT(step("a", false), ElementsAre("eat", "ab-"));
    EXPECT_THAT(step("b", false), ElementsAre("pass"));
    EXPECT_THAT(step("c", true), ElementsAre("none"));
}

TEST_F(ChordTrackerTest, ChordsOfTheWrongSizeAreSkippedWithoutANumber) {
    std::vector<std::string> many;
    for (int i = 0; i < 32; ++i) {
        many.push_back(i % 2 == 0 ? "e" : "f");
    }
    // One component is too few and 32 are too many. Both entries are dropped, and the valid cd
    // after them still works.
    tracker.setMapping({{"ef", {"e"}}, {"ef", many}, {"cd", {"c", "d"}}});
    EXPECT_THAT(step("e", true), ElementsAre("none"));
    EXPECT_THAT(step("f", true), ElementsAre("none"));
    step("c", true);
    EXPECT_THAT(step("d", true), ElementsAre("eat", "cd+"));
}

TEST_F(ChordTrackerTest, OnlyTheLargerOfTwoChordsCompletedByOnePressFires) {
    tracker.setMapping({{"ab", {"a", "b"}}, {"abc", {"a", "b", "c"}}});
    step("a", true);
    step("c", true);
    // b is the last missing part of both chords, and abc with three components beats ab with two.
    EXPECT_THAT(step("b", true), ElementsAre("eat", "abc+"));
    // The smaller chord was cleared: releasing a ends only the larger one.
    EXPECT_THAT(step("a", false), ElementsAre("eat", "abc-"));
}

TEST_F(ChordTrackerTest, TwoChordsOfTheSameComponentsStaySilent) {
    tracker.setMapping({{"same1", {"a", "b"}}, {"same2", {"b", "a"}}});
    step("a", true);
    // The completing press is still eaten, but with equal sizes neither result is queued and
    // neither chord stays complete, so the release of a passes.
    EXPECT_THAT(step("b", true), ElementsAre("eat"));
    EXPECT_THAT(step("a", false), ElementsAre("pass"));
}

TEST_F(ChordTrackerTest, AComponentOfTwoChordsUpdatesBoth) {
    tracker.setMapping({{"cd", {"c", "d"}}, {"de", {"d", "e"}}});
    step("d", true);
    EXPECT_THAT(step("c", true), ElementsAre("eat", "cd+"));
    EXPECT_THAT(step("e", true), ElementsAre("eat", "de+"));
    EXPECT_THAT(step("d", false), ElementsAre("eat", "cd-", "de-"));
    // A press of a component of a complete chord changes nothing; here both
    // are incomplete again, so d completes them anew.
    EXPECT_THAT(step("d", true), ElementsAre("eat", "cd+", "de+"));
    tracker.setMapping({});
    // Both chords were complete when the mapping was replaced; their state goes with it, and no
    // cd- or de- is queued.
    EXPECT_THAT(step("d", false), ElementsAre("none"));
    EXPECT_THAT(queue, IsEmpty());
}

} // namespace
