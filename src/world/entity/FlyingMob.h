#pragma once

#include "world/entity/Mob.h"

// A mob that flies: its travel has no gravity.
class FlyingMob : public Mob {
public:
    using Mob::Mob;

    void travel(float strafe, float forward) override;

private:
    // The ground's stored friction x 0.91 (0.54600006 over air), 0.91 aloft.
    float _friction() const;
};
