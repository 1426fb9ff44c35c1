#pragma once

#include "world/entity/ai/goal/Goal.h"

#include <memory>
#include <string>

class PathfinderMob;
struct DoorInfo;

// At night a villager standing on the inside cell of its village's nearest
// door stays inside: it may neither open nor pass doors until day comes or
// the door leaves the village. It books the door while it stays.
class RestrictOpenDoorGoal : public Goal {
public:
    explicit RestrictOpenDoorGoal(PathfinderMob& mob) : mob(mob) {}

    bool canUse() override;
    bool canContinueToUse() override;
    void start() override;
    void stop() override;
    void tick() override;
    void appendDebugInfo(std::string& out) override { out += "RestrictOpenDoor"; }

private:
    PathfinderMob& mob;
    std::shared_ptr<DoorInfo> doorInfo;
};
