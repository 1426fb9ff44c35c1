#pragma once

#include "world/entity/ai/goal/Goal.h"

#include <cstdint>
#include <string>
#include <vector>

class PathfinderMob;
class Player;

// The animal follows the nearest player within 10 who carries one of the
// tempting items, keeping 2.5 blocks away. A shy animal gives up when such
// a player within 6 blocks moves or turns; after stopping it waits 100
// checks before it may be tempted again.
class TemptGoal : public Goal {
public:
    static constexpr int32_t kCalmDownTime = 100;

    TemptGoal(PathfinderMob& mob, float speed, std::vector<int16_t> items, bool scaredByPlayerMovement);

    bool canUse() override;
    bool canContinueToUse() override;
    void start() override;
    void stop() override;
    void tick() override;
    void appendDebugInfo(std::string& out) override { out += "Tempt"; }

    bool isRunning() const { return running; }

private:
    Player* _player() const;

    PathfinderMob& mob;
    // The player's unique id; -1 for none.
    int64_t player = -1;
    float speed;
    float px = 0.0f;
    float py = 0.0f;
    float pz = 0.0f;
    float pRotX = 0.0f;
    float pRotY = 0.0f;
    int32_t calmDown = 0;
    bool running = false;
    bool oldAvoidWater = false;
    int32_t timeToRecalcPath = 0;
    std::vector<int16_t> items;
    bool scaredByPlayerMovement;
};
