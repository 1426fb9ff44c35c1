/*
 * Turns button and stick callbacks into one tick's movement values. The callbacks registered in
 * the constructor write only held flags, stick values and two queues of presses and releases; no
 * movement is worked out until tick runs. tick takes at most one queued change each for jump and
 * forward, decides between jumping, flying and sneaking, and leaves the direction to
 * _computeMovement. Sneaking has to be settled before that call, because the amounts are scaled by
 * it.
 */
#include "client/input/MoveInputHandler.h"

#include "Input/InputHandler.h"
#include "client/player/LocalPlayer.h"
#include "world/entity/player/Player.h"

#include <cmath>

namespace {

// A diagonal key pair moves as far as one key, sneaking 0.3 of that.
constexpr float kSneakFactor = 0.3f;
// The stick counts as forward within 60 degrees of straight ahead.
constexpr float kForwardStickY = 0.5f;

// A rider does not fly: its sneak button sneaks, which leaves the vehicle.
bool fliesFreely(const Player& player) {
    return (player.abilities.flying || player.abilities.noClip) && player.riding == nullptr;
}

bool inLiquid(Player& player) {
    return player.isInWater() || player.isInLava();
}

bool autoJumps(const Player& player) {
    const auto* local = dynamic_cast<const LocalPlayer*>(&player);
    return local != nullptr && local->autoJump;
}

} // namespace

MoveInputHandler::MoveInputHandler(InputHandler& input) : inputHandler(input) {
    _registerTapped("button.jump", jumpHeld, jumpChanges);
    _registerFlag("button.change_flight_height", changeHeightHeld);
    _registerFlag("button.sneak", sneakHeld);
    _registerTapped("button.up", upHeld, upChanges);
    _registerFlag("button.down", downHeld);
    _registerFlag("button.left", leftHeld);
    _registerFlag("button.right", rightHeld);
    _registerFlag("button.upleft", upLeftHeld);
    _registerFlag("button.upright", upRightHeld);
    _registerFlag("button.ascend", ascendHeld);
    _registerFlag("button.descend", descendHeld);
    _registerFlag("button.sprint", sprintHeld);
    _registerFlag("button.fly_down_slow", flyDownSlow);
    _registerFlag("button.fly_up_slow", flyUpSlow);
    // Flips the same flag that button.sneak sets and clears, so releasing button.sneak also ends a
    // toggled sneak.
    input.registerButtonDownHandler("button.sneak_toggle", [this] { sneakHeld = !sneakHeld; });
    input.registerDirectionHandler(0, [this](float x, float y) {
        stickX = x;
        stickY = y;
    });
}

void MoveInputHandler::_registerFlag(const char* buttonName, bool& flag) {
    bool* target = &flag;
    inputHandler.registerButtonDownHandler(buttonName, [target] { *target = true; });
    inputHandler.registerButtonUpHandler(buttonName, [target] { *target = false; });
}

void MoveInputHandler::_registerTapped(const char* buttonName, bool& held, std::deque<bool>& changes) {
    const auto change = [&held, &changes](bool down) {
        held = down;
        // When the queue is full the change is dropped, but `held` is already up to date, so once
        // the queue drains _take returns the true state.
        if (changes.size() < kMaxChanges) {
            changes.push_back(down);
        }
    };
    inputHandler.registerButtonDownHandler(buttonName, [change] { change(true); });
    inputHandler.registerButtonUpHandler(buttonName, [change] { change(false); });
}

// A press and a release between two ticks give true on the first tick and false on the second;
// after that the held flag answers again.
bool MoveInputHandler::_take(std::deque<bool>& changes, bool held) {
    if (changes.empty()) {
        return held;
    }
    const bool seen = changes.front();
    changes.pop_front();
    return seen;
}

void MoveInputHandler::tick(Player& player) {
    const bool jump = _take(jumpChanges, jumpHeld);
    const bool up = _take(upChanges, upHeld);
    sprinting = sprintHeld;
    flyUp = false;
    flyDown = false;
    jumping = false;
    bool groundJump = false;
    const bool free = fliesFreely(player);
    if (jump || changeHeightHeld) {
        // In liquid, jumping is set directly, so the once-per-press rule for touch further down
        // does not apply to swimming up.
        if (inLiquid(player)) {
            jumping = true;
        } else if (!free) {
            groundJump = true;
        } else {
            jumping = true;
        }
    }
    // Flying, the sneak button sinks instead and sneaking keeps its value.
    if (!free) {
        sneaking = sneakHeld;
    }

    const bool stickAtRest = stickX == 0.0f && stickY == 0.0f;
    bool forward = up;
    if (!stickAtRest && !forward) {
        // The length cannot be zero here, as a stick at rest is excluded above. A stick at (0.8,
        // 0.6) has length 1 and gives 0.6, which is forward; (0.9, 0.3) gives about 0.32, which is
        // not.
        const float length = std::sqrt(stickX * stickX + stickY * stickY);
        forward = stickY / length >= kForwardStickY;
    }
    if (forward && autoJumps(player) && inLiquid(player)) {
        setJumping(true);
    }

    _computeMovement(sneaking, up);

    // On touch a held jump jumps once per press; elsewhere every tick.
    if (groundJump) {
        // jumpHeldLastTick is still the previous tick's value at this point, so it must be updated
        // only after this test.
        if (!(jumpHeldLastTick && inputHandler.getInputMode() == InputMode::Touch)) {
            jumping = true;
        }
        jumpHeldLastTick = true;
    } else {
        jumpHeldLastTick = false;
    }

    changingHeight = false;
    flyUp = jump || ascendHeld;
    flyDown = sneakHeld || descendHeld;
    if (free && (flyUp || flyDown)) {
        changingHeight = true;
    }
}

void MoveInputHandler::_computeMovement(bool sneak, bool up) {
    // Any stick deflection replaces the direction buttons entirely; the two are not added.
    if (stickX != 0.0f || stickY != 0.0f) {
        // The stick's deflection as it is: no normalising, no clamping.
        xa = stickX;
        ya = stickY;
    } else {
        xa = 0.0f;
        ya = 0.0f;
        if (up) {
            ya = 1.0f;
        }
        if (downHeld) {
            ya -= 1.0f;
        }
        if (leftHeld) {
            xa = 1.0f;
        }
        if (rightHeld) {
            xa -= 1.0f;
        }
        if (upLeftHeld) {
            xa += 1.0f;
            ya += 1.0f;
        }
        if (upRightHeld) {
            xa -= 1.0f;
            ya += 1.0f;
        }
        // Up and left give (1, 1) with length 1.414, so each becomes 0.707. Opposite keys cancel
        // to zero, and the test then avoids a division by zero.
        if (xa != 0.0f || ya != 0.0f) {
            const float length = std::sqrt(xa * xa + ya * ya);
            xa /= length;
            ya /= length;
        }
    }
    if (sneak) {
        xa *= kSneakFactor;
        ya *= kSneakFactor;
    }
}

void MoveInputHandler::clearMovement() {
    // A forward press left in the queue would otherwise be taken by the next tick and move the
    // player although upHeld is already false.
    jumpChanges.clear();
    upChanges.clear();
    xa = 0.0f;
    ya = 0.0f;
    flyUp = false;
    flyDown = false;
    ascendHeld = false;
    descendHeld = false;
    upHeld = false;
    downHeld = false;
    leftHeld = false;
    rightHeld = false;
}
