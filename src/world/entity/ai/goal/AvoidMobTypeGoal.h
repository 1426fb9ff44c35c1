#pragma once

#include "world/entity/EntityTypes.h"
#include "world/entity/TempEPtr.h"
#include "world/entity/ai/goal/Goal.h"
#include "world/level/pathfinder/Path.h"

#include <memory>
#include <string>

class Entity;
class PathNavigation;
class PathfinderMob;

// Runs from the nearest entity of a type (players: unless the mob is a
// tame animal) within the maximum distance, along a path that takes it
// farther away; sprints while the entity is within 7 tiles.
class AvoidMobTypeGoal : public Goal {
public:
    AvoidMobTypeGoal(PathfinderMob& mob, EntityType type, float maxDist, float walkSpeed = 0.8f,
                     float sprintSpeed = 1.33f);

    bool canUse() override;
    bool canContinueToUse() override;
    void start() override;
    void stop() override;
    void tick() override;
    void appendDebugInfo(std::string& out) override { out += "AvoidMobType"; }

private:
    PathfinderMob& mob;
    TempEPtr<Entity> toAvoid;
    std::unique_ptr<Path> path;
    PathNavigation& navigation;
    EntityType type;
    float maxDist;
    float walkSpeed;
    float sprintSpeed;
};
