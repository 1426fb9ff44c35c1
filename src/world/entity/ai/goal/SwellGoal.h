#pragma once

#include "world/entity/TempEPtr.h"
#include "world/entity/ai/goal/Goal.h"

#include <string>

class Creeper;
class Mob;

// Holds a creeper still and lights its fuse while its target stands within
// 7 tiles in sight; starts once the target comes within 3 tiles and runs
// while the fuse burns.
class SwellGoal : public Goal {
public:
    explicit SwellGoal(Creeper& creeper);

    bool canUse() override;
    void start() override;
    void stop() override;
    void tick() override;
    void appendDebugInfo(std::string& out) override { out += "Swell"; }

private:
    Creeper& creeper;
    TempEPtr<Mob> target;
};
