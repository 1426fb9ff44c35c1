#pragma once

class Player;

// The local player's movement for one player tick: how far to go sideways
// and forward and whether to jump, sneak, sprint or fly up or down. The
// base produces nothing; MoveInputHandler fills it from the held buttons.
class MoveInput {
public:
    virtual ~MoveInput() = default;

    virtual void tick(Player& player) { (void)player; }
    // The directional part back to rest.
    virtual void clearMovement() {}
    virtual void setJumping(bool value) { jumping = value; }

    // +1 full left, -1 full right.
    float xa = 0.0f;
    // +1 full forward, -1 full back.
    float ya = 0.0f;
    bool sneaking = false;
    bool sprinting = false;
    bool flyUp = false;
    bool flyDown = false;
    bool flyDownSlow = false;
    bool flyUpSlow = false;
    // Flying (or without clipping) with flyUp or flyDown set.
    bool changingHeight = false;
    bool jumping = false;
};
