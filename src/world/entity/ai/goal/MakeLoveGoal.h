#pragma once

#include "world/entity/ai/goal/Goal.h"

#include <cstdint>
#include <memory>
#include <string>

class Village;
class Villager;

// Now and then (1 in 500) an adult villager whose village has room for more
// villagers picks a willing adult partner within (8, 3, 8) and courts it for
// 300 ticks; within 1.5 blocks at the end they have a child.
class MakeLoveGoal : public Goal {
public:
    static constexpr int32_t kLoveTime = 300;
    static constexpr int32_t kEntityEventLove = 21;
    static constexpr int32_t kNoBreedTime = 3600;

    explicit MakeLoveGoal(Villager& villager);

    bool canUse() override;
    bool canContinueToUse() override;
    void start() override { loveMakingTime = kLoveTime; }
    void stop() override;
    void tick() override;
    void appendDebugInfo(std::string& out) override { out += "MakeLove"; }

    // The village exists, has not lately lost a villager and holds fewer
    // villagers than 0.35 per door.
    bool villageNeedsMoreVillagers() const;

private:
    Villager* _partner() const;
    void _breed(Villager& partner);

    Villager& villager;
    int32_t loveMakingTime = 0;
    std::weak_ptr<Village> village;
};
