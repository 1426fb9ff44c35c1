#pragma once

#include "world/entity/ai/goal/Goal.h"

#include <cstdint>
#include <string>

class Squid;

// The squid's goals. Each claims no control flags, so any of them may run
// in the same step; each writes the squid's swim vector when it starts or
// ticks.

// After a collision: a random direction turned away from walls.
class SquidMoveAwayFromGroundGoal : public Goal {
public:
    explicit SquidMoveAwayFromGroundGoal(Squid& squid) : squid(squid) {}
    bool canUse() override;
    void start() override;
    void appendDebugInfo(std::string& out) override { out += "SquidMoveAwayFromGround"; }

private:
    Squid& squid;
};

// In water, away from the mob that hurt it while it is within 10.
class SquidFleeGoal : public Goal {
public:
    explicit SquidFleeGoal(Squid& squid) : squid(squid) {}
    bool canUse() override;
    void start() override { fleeTicks = 0; }
    void tick() override;
    void appendDebugInfo(std::string& out) override { out += "SquidFlee"; }

private:
    Squid& squid;
    int32_t fleeTicks = 0;
};

// In water, a new slow heading within the swim band now and then.
class SquidIdleGoal : public Goal {
public:
    explicit SquidIdleGoal(Squid& squid) : squid(squid) {}
    bool canUse() override;
    void start() override { idleTicks = 200; }
    void tick() override;
    void appendDebugInfo(std::string& out) override { out += "SquidIdle"; }

private:
    Squid& squid;
    int32_t idleTicks = 0;
};

// Out of water with nothing solid below: downward.
class SquidDiveGoal : public Goal {
public:
    explicit SquidDiveGoal(Squid& squid) : squid(squid) {}
    bool canUse() override;
    void start() override;
    void appendDebugInfo(std::string& out) override { out += "SquidDive"; }

private:
    Squid& squid;
};

// Out of water: a flat random flap.
class SquidOutOfWaterGoal : public Goal {
public:
    explicit SquidOutOfWaterGoal(Squid& squid) : squid(squid) {}
    bool canUse() override;
    void start() override;
    void appendDebugInfo(std::string& out) override { out += "SquidOutOfWater"; }

private:
    Squid& squid;
};
