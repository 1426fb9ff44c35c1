#pragma once

#include "world/entity/ai/goal/Goal.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Path;
class PathfinderMob;
struct DoorInfo;

// The mob walks from door to door of its village, to the nearest door it
// has not visited lately (the visited list keeps 15). With onlyAtNight it
// walks only at night.
class MoveThroughVillageGoal : public Goal {
public:
    static constexpr size_t kMaxVisited = 15;

    MoveThroughVillageGoal(PathfinderMob& mob, float speed, bool onlyAtNight);
    ~MoveThroughVillageGoal() override;

    bool canUse() override;
    bool canContinueToUse() override;
    void start() override;
    void stop() override;
    void appendDebugInfo(std::string& out) override { out += "MoveThroughVillage"; }

    const std::vector<std::shared_ptr<DoorInfo>>& getVisited() const { return doneDoors; }

private:
    std::unique_ptr<Path> _createPath(float x, float y, float z);
    bool _hasVisited(const DoorInfo& door) const;

    PathfinderMob& mob;
    float speed;
    std::unique_ptr<Path> path;
    std::shared_ptr<DoorInfo> doorInfo;
    bool onlyAtNight;
    // Oldest first.
    std::vector<std::shared_ptr<DoorInfo>> doneDoors;
};
