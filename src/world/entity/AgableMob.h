#pragma once

#include "world/entity/Mob.h"

#include <cstdint>

// A mob that grows up; a negative age is a baby.
//
// Stand-in until the ageing mobs exist: the age the natural spawner sets.
class AgableMob : public Mob {
public:
    static constexpr int32_t kBabyAge = -24000;

    using Mob::Mob;

    virtual void setAge(int32_t newAge) { age = newAge; }
    bool isBaby() const override { return age < 0; }

    int32_t age = 0;
};
