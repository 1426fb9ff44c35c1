#pragma once

#include "world/entity/ai/goal/DoorInteractGoal.h"

#include <cstdint>
#include <string>

// The mob hammers at a closed wooden door on its path for 240 ticks while
// it stays within 2 blocks; on the hard difficulty the door then breaks.
class BreakDoorGoal : public DoorInteractGoal {
public:
    static constexpr int32_t kBreakTime = 240;

    explicit BreakDoorGoal(Mob& mob) : DoorInteractGoal(mob) {}

    bool canUse() override;
    bool canContinueToUse() override;
    void start() override;
    void tick() override;
    void appendDebugInfo(std::string& out) override { out += "BreakDoor"; }

    int32_t getBreakTime() const { return breakTime; }

private:
    bool _isDoorClosed() const;

    int32_t breakTime = 0;
};
