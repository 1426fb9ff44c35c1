#pragma once

#include "world/entity/ai/goal/Goal.h"

#include <string>

class TamableAnimal;

// Keeps a tame animal seated on dry ground while its owner wants it to sit,
// or while its owner is away.
class SitGoal : public Goal {
public:
    explicit SitGoal(TamableAnimal& animal);

    bool canUse() override;
    void start() override;
    void stop() override;
    void appendDebugInfo(std::string& out) override { out += "Sit"; }

    void setSitOrder(bool value) { sitOrder = value; }
    bool getSitOrder() const { return sitOrder; }

private:
    TamableAnimal& animal;
    bool sitOrder = false;
};
