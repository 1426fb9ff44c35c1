#pragma once

#include "world/entity/EntityTypes.h"
#include "world/entity/TempEPtr.h"
#include "world/entity/ai/goal/Goal.h"

#include <cstdint>
#include <string>

class Entity;
class Mob;

// Now and then watches the nearest player within the look distance for 40
// to 79 ticks.
class LookAtPlayerGoal : public Goal {
public:
    LookAtPlayerGoal(Mob& mob, float lookDistance, float probability = 0.02f);

    bool canUse() override;
    bool canContinueToUse() override;
    void start() override;
    void stop() override;
    void tick() override;
    void appendDebugInfo(std::string& out) override { out += "LookAtPlayer"; }

protected:
    Mob& mob;
    TempEPtr<Entity> lookAt;
    float lookDistance;
    int32_t lookTime = 0;
    float probability;
};

// The same for the nearest entity of a type (an exact type id or a
// category mask) in the box of the look distance around the mob; the player
// type asks for the nearest player as above.
class LookAtMobGoal : public LookAtPlayerGoal {
public:
    LookAtMobGoal(Mob& mob, float lookDistance, EntityType type, float probability = 0.02f);

    bool canUse() override;
    void appendDebugInfo(std::string& out) override { out += "LookAtMob"; }

protected:
    EntityType type;
};

// LookAtMobGoal that also holds the mob still while it watches.
class InteractGoal : public LookAtMobGoal {
public:
    InteractGoal(Mob& mob, float lookDistance, EntityType type, float probability);

    void appendDebugInfo(std::string& out) override;
};
