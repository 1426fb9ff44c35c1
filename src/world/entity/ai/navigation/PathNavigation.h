#pragma once

#include "Core/Math/TilePos.h"
#include "Core/Math/Vec3.h"
#include "world/level/pathfinder/Path.h"

#include <cstdint>
#include <memory>

class Entity;
class Mob;

// Walks a mob along a Path: goals ask it for a destination, it gets the
// route from the level's path finder and on every AI step advances along
// it, skips ahead where the mob can walk straight, gives up when the mob is
// stuck, and hands the next waypoint to the mob's MoveControl.
class PathNavigation {
public:
    // The mob moved less than 1.5 tiles between two checks: stuck.
    static constexpr int32_t kStuckCheckInterval = 100;
    static constexpr float kStuckDistanceSqr = 2.25f;

    explicit PathNavigation(Mob& mob) : mob(mob) {}
    virtual ~PathNavigation() = default;

    // Null unless the mob stands on the ground or floats in water or lava,
    // or without a route.
    virtual std::unique_ptr<Path> createPath(Entity& target);
    virtual std::unique_ptr<Path> createPath(float x, float y, float z);
    // Adopts the path unless it is the current one (whose progress stays);
    // false without a path or when nothing of it is left.
    virtual bool moveTo(std::unique_ptr<Path> newPath, float newSpeed);
    virtual bool moveTo(Entity& target, float newSpeed);
    virtual bool moveTo(float x, float y, float z, float newSpeed);
    virtual void tick();
    // The mob's follow range.
    virtual float getMaxDistance() const;
    virtual bool isDone() const;
    virtual void stop();

    const Path* getPath() const { return path.get(); }
    float getSpeed() const { return speed; }
    void setSpeed(float value) { speed = value; }

    // Where the mob's feet are on the grid: its box bottom, or the water's
    // surface above it while it floats.
    int32_t standingY() const;
    Vec3 currentPos() const { return _currentPos(); }
    // The mob's centre when it stands on node i.
    Vec3 nodeCentre(int32_t i) const;
    // A mob of (sx, sy, sz) tiles walks from `from` to `to` on floor, without
    // lava, holes or (out of water) water, and through passable tiles only.
    bool canWalkStraight(const Vec3& from, const Vec3& to, int32_t sx, int32_t sy, int32_t sz);

    bool avoidSun = false;
    bool canPassDoors = true;
    bool canOpenDoors = false;
    bool avoidWater = false;
    bool canFloat = false;

protected:
    bool _canUpdatePath() const;
    void _followPath();
    void _trimSunlitTail();
    bool _hasFloorAlong(int32_t x, int32_t y, int32_t z, int32_t sx, int32_t sy, int32_t sz, const Vec3& from,
                        float dx, float dz);
    bool _isClearAlong(int32_t x0, int32_t y, int32_t z0, int32_t sx, int32_t sy, int32_t sz,
                       const Vec3& from, float dx, float dz);
    Vec3 _currentPos() const;

    Mob& mob;
    std::unique_ptr<Path> path;
    float speed = 0.0f;
    int32_t tickCount = 0;
    int32_t lastStuckCheckTick = 0;
    Vec3 lastStuckCheckPos;
};

// For mobs that climb walls: when the path ends short of the destination it
// keeps steering straight at the destination tile.
class WallClimberPathNavigation : public PathNavigation {
public:
    using PathNavigation::moveTo;
    using PathNavigation::PathNavigation;

    std::unique_ptr<Path> createPath(Entity& target) override;
    std::unique_ptr<Path> createPath(float x, float y, float z) override;
    bool moveTo(Entity& target, float newSpeed) override;
    void tick() override;
    virtual bool hasTargetPos() const { return hasTarget; }

    TilePos targetPos;
    bool hasTarget = false;
};
