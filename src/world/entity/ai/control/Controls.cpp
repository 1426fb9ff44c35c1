// The look, move, jump and body controls of a mob.

#include "world/entity/ai/control/BodyControl.h"
#include "world/entity/ai/control/JumpControl.h"
#include "world/entity/ai/control/LookControl.h"
#include "world/entity/ai/control/MoveControl.h"

#include "Core/Math/Mth.h"
#include "world/entity/Mob.h"
#include "world/entity/ai/attributes/AttributeInstance.h"
#include "world/entity/ai/attributes/SharedAttributes.h"
#include "world/entity/ai/navigation/PathNavigation.h"

#include <algorithm>
#include <cmath>

namespace {

// 180 divided by pi, about 57.29578.
constexpr float kDegreesPerRadian = 180.0f * 0.31830987f;
// A squared length, equal to a distance of about 0.0005; compare it with squared sums only.
constexpr float kMinMoveSqr = 2.5000003e-7f;

} // namespace

void LookControl::setLookAt(Entity& entity, float newYawLimit, float newPitchLimit) {
    const float y =
        entity.isMob() ? entity.pos.y + entity.getHeadHeight() : (entity.bb.min.y + entity.bb.max.y) / 2.0f;
    setLookAt(entity.pos.x, y, entity.pos.z, newYawLimit, newPitchLimit);
}

void LookControl::setLookAt(float x, float y, float z, float newYawLimit, float newPitchLimit) {
    wantedX = x;
    wantedY = y;
    wantedZ = z;
    yawLimit = newYawLimit;
    pitchLimit = newPitchLimit;
    wanted = true;
}

void LookControl::tick() {
    // Pitch starts from 0 each tick, so pitchLimit bounds the pitch itself, while yawLimit bounds
    // the turn made in one tick.
    mob.xRot = 0.0f;
    if (wanted) {
        // A request lasts one tick; a caller that wants the head to follow something must call
        // setLookAt again each tick.
        wanted = false;
        const float dx = wantedX - mob.pos.x;
        const float dy = wantedY - (mob.pos.y + mob.getHeadHeight());
        const float dz = wantedZ - mob.pos.z;
        const float horizontal = std::sqrt(dx * dx + dz * dz);
        // The 90 degrees shift the angle so that yaw 0 faces +z: dx 0 and dz 1 give 90 - 90 = 0.
        // Pitch is negated because looking up is negative.
        const float yaw = std::atan2(dz, dx) * kDegreesPerRadian - 90.0f;
        const float pitch = -(std::atan2(dy, horizontal) * kDegreesPerRadian);
        mob.xRot = Mob::rotlerp(0.0f, pitch, pitchLimit);
        mob.yHeadRot = Mob::rotlerp(mob.yHeadRot, yaw, yawLimit);
    } else {
        mob.yHeadRot = Mob::rotlerp(mob.yHeadRot, mob.yBodyRot, 10.0f);
    }
    // Wrapped so that a head at 350 and a body at 10 differ by -20, not 340. The limit applies
    // only while a path is being followed.
    const float d = Mth::wrapDegrees(mob.yHeadRot - mob.yBodyRot);
    if (mob.navigation != nullptr && !mob.navigation->isDone()) {
        if (d < -75.0f) {
            mob.yHeadRot = mob.yBodyRot - 75.0f;
        }
        if (d > 75.0f) {
            mob.yHeadRot = mob.yBodyRot + 75.0f;
        }
    }
}

MoveControl::MoveControl(Mob& mob) : wantedX(mob.pos.x), wantedY(mob.pos.y), wantedZ(mob.pos.z), mob(mob) {}

void MoveControl::setWantedPosition(float x, float y, float z, float newSpeedModifier) {
    wantedX = x;
    wantedY = y;
    wantedZ = z;
    speedModifier = newSpeedModifier;
    wanted = true;
}

void MoveControl::tick() {
    // Cleared first, so a mob without a fresh wanted position stops pushing forward.
    mob.forwardInput = 0.0f;
    if (!wanted) {
        return;
    }
    wanted = false;
    // The small offset keeps feet resting a hair under a whole height on it: 63.995 counts as 64,
    // not 63.
    const float feet = static_cast<float>(Mth::floorToInt(mob.bb.min.y + 0.01f));
    const float dx = wantedX - mob.pos.x;
    const float dz = wantedZ - mob.pos.z;
    const float dy = wantedY - feet;
    const float horizontalSqr = dx * dx + dz * dz;
    // Already there: the direction would be meaningless, so the yaw is kept and the input stays 0.
    if (horizontalSqr + dy * dy < kMinMoveSqr) {
        return;
    }
    const float yaw = std::atan2(dz, dx) * kDegreesPerRadian - 90.0f;
    mob.yRot = Mob::rotlerp(mob.yRot, yaw, 30.0f);
    const float speed = mob.getAttribute(SharedAttributes::movementSpeed).getCurrentValue() * speedModifier;
    mob.speed = speed;
    mob.forwardInput = speed;
    if (dy > 0.0f && horizontalSqr < 1.0f) {
        // Only records the request; the mob gets it when JumpControl::tick runs.
        mob.jumpControl->jump();
    }
}

void JumpControl::tick() {
    mob.jumping = jumping;
    // Cleared after the copy, so without a new request the next tick sets the mob's flag back to
    // false.
    jumping = false;
}

void BodyControl::tick() {
    const float dx = mob.pos.x - mob.posOld.x;
    const float dz = mob.pos.z - mob.posOld.z;
    if (dx * dx + dz * dz > kMinMoveSqr) {
        // The body turns first because the head is then limited against the body's new yaw.
        mob.yBodyRot = Mob::rotlerp(mob.yBodyRot, mob.yRot, 25.0f);
        mob.yHeadRot = Mob::clampRotation(mob.yBodyRot, mob.yHeadRot, 75.0f);
        lastHeadYaw = mob.yHeadRot;
        stillTicks = 0;
        return;
    }
    float limit = 75.0f;
    // lastHeadYaw stays put on small turns, so a slow drift adds up until it passes 15 degrees and
    // restarts the count.
    if (std::fabs(mob.yHeadRot - lastHeadYaw) > 15.0f) {
        stillTicks = 0;
        lastHeadYaw = mob.yHeadRot;
    } else {
        ++stillTicks;
        if (stillTicks > 10) {
            // The limit is 67.5 degrees at 11 still ticks, 37.5 at 15 and 0 from 20 on, when the
            // body lines up with the head.
            limit = std::max(1.0f - static_cast<float>(stillTicks - 10) * 0.1f, 0.0f) * 75.0f;
        }
    }
    mob.yBodyRot = Mob::clampRotation(mob.yHeadRot, mob.yBodyRot, limit);
    mob.yRot = mob.yBodyRot;
}
