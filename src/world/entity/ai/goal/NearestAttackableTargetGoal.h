#pragma once

#include "world/entity/EntityTypes.h"
#include "world/entity/TempEPtr.h"
#include "world/entity/ai/goal/TargetGoal.h"

#include <cstdint>
#include <string>

class Mob;
class PathfinderMob;
class TamableAnimal;

// Picks the nearest entity of a type (an exact type id or a category
// mask; 1 and the player type ask for the nearest attackable player) within
// the follow distance as the mob's target; with a random interval it looks
// on about one step in that many.
class NearestAttackableTargetGoal : public TargetGoal {
public:
    NearestAttackableTargetGoal(PathfinderMob& mob, EntityType targetType, float withinDistance,
                                int32_t randomInterval, bool mustSee);

    bool canUse() override;
    void start() override;
    void appendDebugInfo(std::string& out) override { out += "NearestAttackableTarget"; }

protected:
    EntityType targetType;
    int32_t randomInterval;
    TempEPtr<Mob> found;
};

// The same, only while the animal has no owner.
class NonTameRandomTargetGoal : public NearestAttackableTargetGoal {
public:
    NonTameRandomTargetGoal(TamableAnimal& animal, EntityType targetType, float withinDistance,
                            int32_t randomInterval, bool mustSee);

    bool canUse() override;

private:
    TamableAnimal& animal;
};
