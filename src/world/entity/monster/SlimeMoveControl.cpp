/*
 * Turns the yaw and movement requests of the slime's goals into body rotation, forward input and
 * timed jumps, one step per tick.
 */
#include "world/entity/monster/SlimeMoveControl.h"

#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/ai/control/JumpControl.h"
#include "world/entity/monster/Slime.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kMaxTurn = 30.0f;

} // namespace

SlimeMoveControl::SlimeMoveControl(Slime& slime) : MoveControl(slime), slime(slime) {}

void SlimeMoveControl::tick() {
    // Takes the short way round: wanted 350 from yaw 10 gives 340, which wraps to -20.
    float turn = std::fmod(wantedYaw - slime.yRot, 360.0f);
    if (turn >= 180.0f) {
        turn -= 360.0f;
    }
    if (turn < -180.0f) {
        turn += 360.0f;
    }
    slime.yRot += std::clamp(turn, -kMaxTurn, kMaxTurn);
    slime.yHeadRot = slime.yRot;
    slime.yBodyRot = slime.yRot;
    if (!wanted) {
        slime.forwardInput = 0.0f;
        return;
    }
    // A request lasts one tick; without a new one the slime stops and its jump delay stands still.
    wanted = false;
    const float speed = slime.getAttribute(SharedAttributes::movementSpeed).getCurrentValue() * speedModifier;
    slime.speed = speed;
    slime.forwardInput = speed;
    if (!slime.onGround) {
        return;
    }
    // Counts down only on the ground, so time in the air does not shorten the rest.
    if (jumpDelay-- > 0) {
        // Resting between hops.
        slime.forwardInput = 0.0f;
        slime.strafeInput = 0.0f;
        slime.speed = 0.0f;
        return;
    }
    jumpDelay = slime.getJumpDelay();
    if (aggressive) {
        // Delays of 10 to 29 become 3 to 9.
        jumpDelay /= 3;
    }
    slime.getJumpControl().jump();
    slime.playJumpSound();
}
