#pragma once

#include "world/entity/EntityTypes.h"

#include <unordered_set>

class Entity;
class Mob;

// A mob's line-of-sight answers for one AI step: each entity costs one ray
// per step however many goals ask. The mob clears it at the start of its
// step.
class Sensing {
public:
    explicit Sensing(Mob& mob) : mob(mob) {}

    bool canSee(Entity& target);
    void reset() {
        seen.clear();
        unseen.clear();
    }

private:
    Mob& mob;
    std::unordered_set<EntityUniqueID> seen;
    std::unordered_set<EntityUniqueID> unseen;
};
