#pragma once

#include "world/entity/TempEPtr.h"
#include "world/entity/ai/goal/NearestAttackableTargetGoal.h"

#include <cstdint>
#include <string>

class EnderMan;
class Player;

// Turns a player's stare into an attack: the nearest player within 64 is
// watched while the stare holds; 5 ticks later it becomes the target with a
// scream and the speed boost. Then a staring target within 4 makes the
// enderman teleport away, and one beyond 16 for 30 ticks draws it closer.
class EndermanLookForPlayerGoal : public NearestAttackableTargetGoal {
public:
    static constexpr int32_t kAggroTicks = 5;
    static constexpr int32_t kTeleportDelay = 30;

    explicit EndermanLookForPlayerGoal(EnderMan& enderman);

    bool canUse() override;
    bool canContinueToUse() override;
    void start() override;
    void stop() override;
    void tick() override;
    void appendDebugInfo(std::string& out) override { out += "EndermanLookForPlayer"; }

    // The player whose stare is being confirmed.
    TempEPtr<Player> pendingTarget;
    int32_t aggroTime = 0;
    int32_t teleportTime = 0;

private:
    EnderMan& enderman;
};
