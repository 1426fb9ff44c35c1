/*
 * Decides in two passes which goals run. The first stops and admits goals without starting them,
 * and the second calls start on the admitted ones and ticks whatever is running. A new goal's
 * start therefore comes after every stop of the same step.
 */
#include "world/entity/ai/goal/PrioritizedGoalList.h"

void PrioritizedGoalList::addGoal(int32_t priority, std::unique_ptr<Goal> goal) {
    Entry entry;
    entry.goal = std::move(goal);
    entry.priority = priority;
    entries.push_back(std::move(entry));
}

bool PrioritizedGoalList::_canRunAlongside(const Entry& entry) const {
    for (const Entry& other : entries) {
        if (&other == &entry || !other.running) {
            continue;
        }
        // Priority 1 against a running 3 asks only whether the other can be interrupted, whatever
        // the flags. Priority 3 against a running 1, or 2 against 2, needs disjoint flags.
        if (entry.priority < other.priority) {
            if (!other.goal->canBeInterrupted()) {
                return false;
            }
        } else if ((entry.goal->getRequiredControlFlags() & other.goal->getRequiredControlFlags()) != 0) {
            return false;
        }
    }
    return true;
}

void PrioritizedGoalList::tick() {
    // Goals do not add goals while the list ticks; the end stays put.
    const size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = entries[i];
        if (entry.running) {
            if (_canRunAlongside(entry) && entry.goal->canContinueToUse()) {
                continue;
            }
            entry.goal->stop();
            entry.running = false;
        }
        if (_canRunAlongside(entry) && entry.goal->canUse()) {
            // Set at once, so entries further down the list already yield to this goal in the same
            // pass, while earlier ones notice it on the next tick.
            entry.running = true;
            entry.startPending = true;
        }
    }
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = entries[i];
        if (entry.startPending) {
            entry.startPending = false;
            entry.goal->start();
        }
        if (entry.running) {
            entry.goal->tick();
        }
    }
}

void PrioritizedGoalList::buildDebugInfo(std::string& out) const {
    bool first = true;
    for (const Entry& entry : entries) {
        if (!entry.running) {
            continue;
        }
        if (!first) {
            out += ", ";
        }
        first = false;
        entry.goal->appendDebugInfo(out);
    }
}
