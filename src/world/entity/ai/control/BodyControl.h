#pragma once

#include <cstdint>

class Mob;

// Turns a goal-AI mob's body: with the yaw while it moves; while it stands
// the body keeps within 75 degrees of the head, a limit that narrows to
// nothing after ten still ticks.
class BodyControl {
public:
    explicit BodyControl(Mob& mob) : mob(mob) {}

    void tick();

    int32_t stillTicks = 0;
    float lastHeadYaw = 0.0f;

private:
    Mob& mob;
};
