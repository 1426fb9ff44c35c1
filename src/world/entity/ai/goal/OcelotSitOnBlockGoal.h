#pragma once

#include "world/entity/ai/goal/MoveToBlockGoal.h"

#include <string>

class Ocelot;

// A tame cat that is not sitting walks to a chest nobody has open, a lit
// furnace or a bed within 8 and sits on it while it stands there.
class OcelotSitOnBlockGoal : public MoveToBlockGoal {
public:
    explicit OcelotSitOnBlockGoal(Ocelot& ocelot);

    bool canUse() override;
    void start() override;
    void stop() override;
    void tick() override;
    bool isValidTarget(TileSource& region, const TilePos& pos) override;
    void appendDebugInfo(std::string& out) override { out += "SitOnBlock"; }

private:
    Ocelot& ocelot;
};
