#pragma once

#include "client/input/MoveInput.h"

#include <cstddef>
#include <deque>

class InputHandler;

// The movement input of the keyboard, the game pad's movement stick and the
// touch pad: it keeps what the action buttons and direction 0 hold and
// turns that into the MoveInput values once per player tick.
//
// Its handlers point at the object: it must not move after construction.
// Client thread only.
class MoveInputHandler : public MoveInput {
public:
    // Registers its button and direction handlers with `input`, which must
    // outlive it and which it reads for the active input mode.
    explicit MoveInputHandler(InputHandler& input);
    MoveInputHandler(const MoveInputHandler&) = delete;
    MoveInputHandler& operator=(const MoveInputHandler&) = delete;

    // Once per player tick, only while no screen is open.
    void tick(Player& player) override;
    // Clears the amounts, the fly flags, the held directions and the jump
    // and forward buttons' untaken changes; sneak, jump, sprint, the
    // diagonals, the stick and the slow-flight flags stay.
    void clearMovement() override;

    bool ascendHeld = false;
    bool descendHeld = false;
    bool jumpHeldLastTick = false;
    bool jumpHeld = false;
    bool sneakHeld = false;
    bool sprintHeld = false;
    bool changeHeightHeld = false;
    bool upHeld = false;
    bool downHeld = false;
    bool leftHeld = false;
    bool rightHeld = false;
    bool upLeftHeld = false;
    bool upRightHeld = false;
    float stickX = 0.0f;
    float stickY = 0.0f;

private:
    void _registerFlag(const char* buttonName, bool& flag);
    // A button whose every tap a tick must see (jump and forward, whose
    // double taps fly and sprint): `held` follows it at once, `changes`
    // keeps what no tick has taken yet.
    void _registerTapped(const char* buttonName, bool& held, std::deque<bool>& changes);
    // What this tick sees of such a button: its oldest untaken change, else
    // whether it is held.
    static bool _take(std::deque<bool>& changes, bool held);

    static constexpr std::size_t kMaxChanges = 8;
    void _computeMovement(bool sneak, bool up);

    InputHandler& inputHandler;
    // The jump and forward buttons' changes not yet seen by a tick, oldest
    // first: each tick takes one, so that taps quicker than a tick (a slow
    // frame) are seen, and a double tap stays two.
    std::deque<bool> jumpChanges;
    std::deque<bool> upChanges;
};
