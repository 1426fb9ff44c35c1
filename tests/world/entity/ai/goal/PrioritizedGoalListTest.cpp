/*
 * Checks the order in which a goal list stops, starts and ticks goals that compete by priority and
 * control flags; a lower number is more important. The scripted goals answer from plain fields and
 * write their calls into one log, which the fixture clears before each pass and returns after it.
 * The list takes the goals in the order they were added and ticks each before it turns to the
 * next. A goal's place in the list therefore decides whether a takeover is complete in this pass
 * or in the next.
 */
#include "world/entity/ai/goal/PrioritizedGoalList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A goal that wants what it is told and writes its calls into a shared log.
class ScriptedGoal : public Goal {
public:
    ScriptedGoal(std::string name, int32_t flags, std::vector<std::string>& log)
        : name(std::move(name)), log(log) {
        setRequiredControlFlags(flags);
    }

    // The questions are not logged, only start, stop and tick, so the tests do not depend on how
    // often the list asks.
    bool canUse() override { return wantsToStart; }
    bool canContinueToUse() override { return wantsToContinue; }
    bool canBeInterrupted() override { return interruptible; }
    void start() override { log.push_back(name + ".start"); }
    void stop() override { log.push_back(name + ".stop"); }
    void tick() override { log.push_back(name + ".tick"); }
    void appendDebugInfo(std::string& out) override { out += name; }

    std::string name;
    std::vector<std::string>& log;
    bool wantsToStart = true;
    bool wantsToContinue = true;
    bool interruptible = true;
};

class PrioritizedGoalListTest : public testing::Test {
protected:
    ScriptedGoal& add(int32_t priority, const std::string& name, int32_t flags) {
        auto goal = std::make_unique<ScriptedGoal>(name, flags, log);
        // Taken before the pointer is moved: the list then owns the goal, but the object stays
        // where it is and the tests can go on changing its fields.
        ScriptedGoal& added = *goal;
        list.addGoal(priority, std::move(goal));
        return added;
    }
    // The calls of one tick.
    std::vector<std::string> tick() {
        log.clear();
        list.tick();
        return log;
    }
    std::string debug() const {
        std::string out;
        list.buildDebugInfo(out);
        return out;
    }

    // Declared before list, so it is destroyed after the goals that hold a reference to it.
    std::vector<std::string> log;
    PrioritizedGoalList list;
};

using Calls = std::vector<std::string>;

} // namespace

TEST_F(PrioritizedGoalListTest, AnEmptyListDoesNothing) {
    EXPECT_EQ(tick(), Calls{});
    EXPECT_EQ(debug(), "");
}

TEST_F(PrioritizedGoalListTest, EqualPrioritiesWithSharedFlagsKeepTheRunningGoal) {
    ScriptedGoal& a = add(2, "a", Goal::kFlagMove);
    add(2, "b", Goal::kFlagMove | Goal::kFlagLook);
    // The earlier one starts first and blocks the later in the same pass.
    EXPECT_EQ(tick(), (Calls{"a.start", "a.tick"}));
    EXPECT_EQ(tick(), (Calls{"a.tick"}));
    // Both answers must turn false. If a were still willing to start, it would restart in the same
    // pass and b would stay blocked.
    a.wantsToContinue = false;
    a.wantsToStart = false;
    EXPECT_EQ(tick(), (Calls{"a.stop", "b.start", "b.tick"}));
    // Now b runs and a, equal in priority, may not take over.
    a.wantsToStart = true;
    a.wantsToContinue = true;
    EXPECT_EQ(tick(), (Calls{"b.tick"}));
    EXPECT_EQ(debug(), "b");
}

TEST_F(PrioritizedGoalListTest, AMoreImportantGoalStopsALaterListedRivalInTheSamePass) {
    ScriptedGoal& urgent = add(1, "urgent", Goal::kFlagMove);
    urgent.wantsToStart = false;
    add(3, "idle", Goal::kFlagMove);
    EXPECT_EQ(tick(), (Calls{"idle.start", "idle.tick"}));
    urgent.wantsToStart = true;
    // urgent is listed first, so the lower-ranked idle is stopped before urgent starts and the two
    // never run together.
    EXPECT_EQ(tick(), (Calls{"idle.stop", "urgent.start", "urgent.tick"}));
}

TEST_F(PrioritizedGoalListTest, AMoreImportantGoalStopsAnEarlierListedRivalInTheNextTick) {
    add(3, "idle", Goal::kFlagMove);
    ScriptedGoal& urgent = add(1, "urgent", Goal::kFlagMove);
    urgent.wantsToStart = false;
    tick();
    urgent.wantsToStart = true;
    // idle has already had its turn when urgent starts, so both run for this one tick. idle is
    // stopped when its turn comes in the next pass.
    EXPECT_EQ(tick(), (Calls{"idle.tick", "urgent.start", "urgent.tick"}));
    EXPECT_EQ(debug(), "idle, urgent");
    EXPECT_EQ(tick(), (Calls{"idle.stop", "urgent.tick"}));
}

TEST_F(PrioritizedGoalListTest, AGoalThatMayNotBeInterruptedBlocksEveryMoreImportantOne) {
    ScriptedGoal& stubborn = add(5, "stubborn", Goal::kFlagMove);
    ScriptedGoal& look = add(1, "look", Goal::kFlagLook);
    look.wantsToStart = false;
    stubborn.interruptible = false;
    tick();
    // look ranks higher (1 against 5) and shares no flag with stubborn, so only canBeInterrupted
    // can be what keeps it out.
    look.wantsToStart = true;
    EXPECT_EQ(tick(), (Calls{"stubborn.tick"})) << "disjoint flags do not help";
}

TEST_F(PrioritizedGoalListTest, MaskZeroNeverBlocksAndAGoalDoneButWillingRestartsInOneTick) {
    ScriptedGoal& watcher = add(9, "watcher", 0);
    add(1, "mover", Goal::kFlagMove | Goal::kFlagLook | Goal::kFlagJump);
    add(9, "other", 0);
    // mover holds all three flags and ranks highest, yet both goals of priority 9 run: a mask of 0
    // has no bit in common with any other mask.
    EXPECT_EQ(tick(), (Calls{"watcher.start", "watcher.tick", "mover.start", "mover.tick", "other.start",
                             "other.tick"}));
    watcher.wantsToContinue = false;
    EXPECT_EQ(tick(), (Calls{"watcher.stop", "watcher.start", "watcher.tick", "mover.tick", "other.tick"}));
}
