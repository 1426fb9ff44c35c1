#pragma once

#include "world/entity/ai/goal/Goal.h"

#include <cstdint>
#include <string>

class Slime;

// Hops upward in water or lava.
class SlimeFloatGoal : public Goal {
public:
    explicit SlimeFloatGoal(Slime& slime);

    bool canUse() override;
    void tick() override;
    void appendDebugInfo(std::string& out) override { out += "SlimeFloat"; }

private:
    Slime& slime;
};

// Faces a living target for at most 300 ticks, aggressive while it can
// hurt players.
class SlimeAttackGoal : public Goal {
public:
    static constexpr int32_t kDuration = 300;

    explicit SlimeAttackGoal(Slime& slime);

    bool canUse() override;
    bool canContinueToUse() override;
    void start() override { timer = kDuration; }
    void tick() override;
    void appendDebugInfo(std::string& out) override { out += "SlimeAttack"; }

private:
    Slime& slime;
    int32_t timer = 0;
};

// Without a target: a new random direction every 40 to 99 ticks.
class SlimeRandomDirectionGoal : public Goal {
public:
    explicit SlimeRandomDirectionGoal(Slime& slime);

    bool canUse() override;
    void tick() override;
    void appendDebugInfo(std::string& out) override { out += "SlimeRandomDirection"; }

private:
    Slime& slime;
    float chosenYaw = 0.0f;
    int32_t timer = 0;
};

// Keeps the slime hopping ahead.
class SlimeKeepOnJumpingGoal : public Goal {
public:
    explicit SlimeKeepOnJumpingGoal(Slime& slime);

    bool canUse() override { return true; }
    void tick() override;
    void appendDebugInfo(std::string& out) override { out += "SlimeKeepOnJumping"; }

private:
    Slime& slime;
};
