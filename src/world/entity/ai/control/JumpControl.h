#pragma once

class Mob;

// Hands a requested jump to the mob for one tick.
class JumpControl {
public:
    explicit JumpControl(Mob& mob) : mob(mob) {}
    virtual void tick();
    virtual ~JumpControl() = default;

    void jump() { jumping = true; }
    bool isJumping() const { return jumping; }

private:
    Mob& mob;
    bool jumping = false;
};
