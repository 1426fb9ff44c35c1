#pragma once

#include "Core/Math/TilePos.h"
#include "world/entity/ai/goal/Goal.h"

#include <cstdint>

class PathfinderMob;
class TileSource;

// The base of goals that look around the mob for a tile that suits them,
// walk onto it and stay there a while. The search runs at most once per
// 200 to 399 checks; the mob gives up after 1200 ticks away from the
// target, and leaves it after 1200 to 3598 ticks on it.
class MoveToBlockGoal : public Goal {
public:
    static constexpr int32_t kGiveUpTicks = 1200;

    MoveToBlockGoal(PathfinderMob& mob, float speed, int32_t searchRange);

    bool canUse() override;
    bool canContinueToUse() override;
    void start() override;
    void tick() override;

    virtual bool isReachedTarget() { return reachedTarget; }
    // The first valid tile in search order becomes the target.
    virtual bool findNearestBlock();
    virtual bool isValidTarget(TileSource& region, const TilePos& pos) = 0;

    const TilePos& getTargetPos() const { return blockPos; }
    int32_t getTryTicks() const { return tryTicks; }
    int32_t getMaxStayTicks() const { return maxStayTicks; }

protected:
    void _moveToTarget();

    PathfinderMob& mob;
    int32_t tryTicks = 0;
    int32_t nextStartTick = 0;
    int32_t maxStayTicks = 0;
    bool reachedTarget = false;
    int32_t searchRange;
    float speed;
    TilePos blockPos;
};
