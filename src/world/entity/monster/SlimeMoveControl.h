#pragma once

#include "world/entity/ai/control/MoveControl.h"

#include <cstdint>

class Slime;

// Moves a slime by hops: turns it at most 30 degrees a tick toward the
// wanted yaw; on the ground it rests out its jump delay, then jumps ahead
// and draws the next delay (a third of it while aggressive); in the air it
// keeps its forward speed. The goals set the yaw, the aggression and the
// speed, never a wanted position.
class SlimeMoveControl : public MoveControl {
public:
    explicit SlimeMoveControl(Slime& slime);

    void tick() override;

    void setDirection(float yaw, bool attacking) {
        wantedYaw = yaw;
        aggressive = attacking;
    }
    // Asks for movement at `modifier` times the movement speed.
    void setWantedMovement(float modifier) {
        speedModifier = modifier;
        wanted = true;
    }

    float wantedYaw = 0.0f;
    // Ticks left before the next hop.
    int32_t jumpDelay = 0;
    bool aggressive = false;

private:
    Slime& slime;
};
