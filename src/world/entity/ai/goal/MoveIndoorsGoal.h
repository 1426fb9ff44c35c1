#pragma once

#include "world/entity/ai/goal/Goal.h"

#include <cstdint>
#include <memory>
#include <string>

class PathfinderMob;
struct DoorInfo;

// At night or in rain, now and then, walks a villager to the inside of the
// best door of its village within 14 blocks; it does not go again while it
// stands within 2 blocks of where it went last.
class MoveIndoorsGoal : public Goal {
public:
    MoveIndoorsGoal(PathfinderMob& mob, float speed);

    bool canUse() override;
    bool canContinueToUse() override;
    void start() override;
    void stop() override;
    void appendDebugInfo(std::string& out) override { out += "MoveIndoors"; }

    int32_t getInsideX() const { return insideX; }
    int32_t getInsideZ() const { return insideZ; }

private:
    PathfinderMob& mob;
    // Shared, so a door its village drops while the goal runs stays valid.
    std::shared_ptr<DoorInfo> door;
    int32_t insideX = -1;
    int32_t insideZ = -1;
    float speed;
};
