#pragma once

#include "world/entity/ai/goal/Goal.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A mob's goals in the order they were added, each with its priority
// (smaller is more important). Once per AI step it stops the goals that are
// blocked or done, starts the ones that want to run and may, then ticks the
// running ones.
class PrioritizedGoalList {
public:
    struct Entry {
        std::unique_ptr<Goal> goal;
        int32_t priority = 0;
        bool running = false;
        bool startPending = false;
    };

    void addGoal(int32_t priority, std::unique_ptr<Goal> goal);
    void tick();
    // The running goals' words, comma separated, in list order.
    void buildDebugInfo(std::string& out) const;
    const std::vector<Entry>& getEntries() const { return entries; }

private:
    // Every running other entry lets `entry` run: a less important one when
    // it can be interrupted, any other when the flags are disjoint.
    bool _canRunAlongside(const Entry& entry) const;

    std::vector<Entry> entries;
};
