#pragma once

#include "world/entity/ai/goal/MoveToBlockGoal.h"

#include <cstdint>
#include <string>

class Villager;

// A villager walks onto farmland within 16 to harvest the ripe crop above
// it (while it lacks food) or to plant one of its seeds on empty farmland.
class HarvestFarmBlockGoal : public MoveToBlockGoal {
public:
    static constexpr int32_t kNone = -1;
    static constexpr int32_t kHarvest = 0;
    static constexpr int32_t kPlant = 1;

    HarvestFarmBlockGoal(Villager& villager, float speed);

    bool canUse() override;
    bool canContinueToUse() override { return plannedAction >= 0 && MoveToBlockGoal::canContinueToUse(); }
    void tick() override;
    bool isValidTarget(TileSource& region, const TilePos& pos) override;
    void appendDebugInfo(std::string& out) override { out += "HarvestFarmBlock"; }

    int32_t getPlannedAction() const { return plannedAction; }

private:
    void _plant(TileSource& region, const TilePos& at);

    Villager& villager;
    bool canPlant = false;
    bool wantsToHarvest = false;
    int32_t plannedAction = kHarvest;
};
