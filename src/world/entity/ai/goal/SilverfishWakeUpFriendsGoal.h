#pragma once

#include "world/entity/ai/goal/Goal.h"

#include <cstdint>
#include <string>

class Silverfish;

// When the timer a hurt set runs out, breaks the monster-egg tiles within
// 10 across and 5 up or down, nearest layers and rows first, stopping after
// each egg with chance one half.
class SilverfishWakeUpFriendsGoal : public Goal {
public:
    static constexpr int32_t kRangeXZ = 10;
    static constexpr int32_t kRangeY = 5;

    explicit SilverfishWakeUpFriendsGoal(Silverfish& silverfish) : silverfish(silverfish) {}

    bool canUse() override { return wakeUpTimer > 0; }
    void tick() override;
    void appendDebugInfo(std::string& out) override { out += "SilverfishWakeUpFriends"; }

    int32_t wakeUpTimer = 0;

private:
    Silverfish& silverfish;
};
