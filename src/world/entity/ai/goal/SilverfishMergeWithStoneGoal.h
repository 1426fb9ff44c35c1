#pragma once

#include "Core/Math/TilePos.h"
#include "world/entity/ai/goal/RandomStrollGoal.h"

#include <cstdint>
#include <string>

class Silverfish;

// A random stroll that now and then (1 in 10 checks, with no target and no
// path) picks a face of the silverfish's tile instead: when stone,
// cobblestone or stone bricks lie there, the silverfish turns that tile into
// a monster egg and goes.
class SilverfishMergeWithStoneGoal : public RandomStrollGoal {
public:
    explicit SilverfishMergeWithStoneGoal(Silverfish& silverfish);

    bool canUse() override;
    bool canContinueToUse() override;
    void start() override;
    void appendDebugInfo(std::string& out) override { out += "SilverfishMergeWithStone"; }

    int32_t face = 0;
    bool doMerge = false;

private:
    // The tile beside the one at the silverfish's middle, by face.
    TilePos _facePos() const;

    Silverfish& silverfish;
};
