#pragma once

#include "world/entity/ai/goal/Goal.h"

#include <cstdint>
#include <string>

class Player;
class Wolf;

// A wolf looks up at the nearest player within the look distance who holds
// a bone (for a wild wolf) or its food, with the begging pose (bit 3 of the
// age flags) set, for 40 to 79 ticks.
class BegGoal : public Goal {
public:
    static constexpr int32_t kFlagInterested = 3;
    static constexpr int kBoneId = 352;

    explicit BegGoal(Wolf& wolf, float lookDistance = 8.0f) : wolf(wolf), lookDistance(lookDistance) {}

    bool canUse() override;
    bool canContinueToUse() override;
    void start() override;
    void stop() override;
    void tick() override;
    void appendDebugInfo(std::string& out) override { out += "Beg"; }

private:
    Player* _player() const;
    bool _playerHoldsInteresting(const Player& holder) const;

    Wolf& wolf;
    // The player's unique id; -1 for none.
    int64_t player = -1;
    float lookDistance;
    int32_t lookTime = 0;
};
