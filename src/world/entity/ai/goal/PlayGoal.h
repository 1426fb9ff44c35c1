#pragma once

#include "world/entity/ai/goal/Goal.h"

#include <cstdint>
#include <string>

class Villager;

// Now and then (1 in 400) a village child plays for 1000 ticks: it chases
// the nearest other child within (6, 3, 6) that is not playing, or, with
// none, runs to random spots.
class PlayGoal : public Goal {
public:
    static constexpr int32_t kPlayTime = 1000;

    PlayGoal(Villager& villager, float speed);

    bool canUse() override;
    bool canContinueToUse() override { return playTime > 0; }
    void start() override;
    void stop() override;
    void tick() override;
    void appendDebugInfo(std::string& out) override { out += "Play"; }

private:
    Villager* _friend() const;

    Villager& villager;
    // The friend's unique id; -1 for none.
    int64_t friendId = -1;
    float speed;
    int32_t playTime = 0;
};
