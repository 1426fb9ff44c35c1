/*
 * Poses and draws a two-legged figure by writing angles into its parts. render copies a mob's
 * state into the flags, setupAnim turns flags and walk inputs into angles and pivots, and
 * _renderParts draws the result. The poses in setupAnim are layered: later steps add to or
 * overwrite earlier ones, so their order matters. Parts keep their pose between draws, while the
 * flags render resets last for one draw.
 */
#include "client/renderer/model/HumanoidModel.h"

#include "Core/Math/Mth.h"
#include "Core/Math/SineTable.h"
#include "Renderer/MatrixStack.h"
#include "world/entity/Mob.h"
#include "world/item/Item.h"
#include "world/item/ItemInstance.h"

#include <cmath>

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kDegreesToRadians = 0.017453292f;
constexpr int kUseAnimationBow = 4;

} // namespace

float HumanoidModel::tableSin(float radians) {
    return SineTable::instance().sin(radians);
}

float HumanoidModel::tableCos(float radians) {
    return SineTable::instance().cos(radians);
}

float HumanoidModel::tableCosPlusPi(float radians) {
    // A quarter turn is 16384 entries and half a turn 32768, so radians 0 reads entry 49152, three
    // quarters of the way round, where the sine is -1.
    return SineTable::instance()[Mth::truncToInt(radians * SineTable::kScale + 16384.0f) + 32768];
}

HumanoidModel::HumanoidModel(float inflate, float yOffset, int textureHeight)
    : head(0, 0, 64, textureHeight), hat(32, 0, 64, textureHeight), body(16, 16, 64, textureHeight),
      rightArm(40, 16, 64, textureHeight), leftArm(40, 16, 64, textureHeight),
      rightLeg(0, 16, 64, textureHeight), leftLeg(0, 16, 64, textureHeight) {
    for (ModelPart* part : {&head, &hat, &body, &rightArm, &leftArm, &rightLeg, &leftLeg}) {
        part->setModel(this);
    }
    head.addBox(-4.0f, -8.0f, -4.0f, 8, 8, 8, inflate);
    head.y = yOffset;
    hat.addBox(-4.0f, -8.0f, -4.0f, 8, 8, 8, inflate + 0.5f);
    hat.y = yOffset;
    hat.neverRender = true;
    body.addBox(-4.0f, 0.0f, -2.0f, 8, 12, 4, inflate);
    body.y = yOffset;
    // The arms are 0.001 smaller on each side, so at inflate 0 the right arm's inner face lies
    // just off the body's side at x = -4 instead of coinciding with it.
    rightArm.addBox(-3.0f, -2.0f, -2.0f, 4, 12, 4, inflate - 0.001f);
    rightArm.x = -5.0f;
    rightArm.y = yOffset + 2.0f;
    leftArm.mirror = true;
    leftArm.addBox(-1.0f, -2.0f, -2.0f, 4, 12, 4, inflate - 0.001f);
    leftArm.x = 5.0f;
    leftArm.y = yOffset + 2.0f;
    rightLeg.addBox(-2.0f, 0.0f, -2.0f, 4, 12, 4, inflate);
    rightLeg.x = -1.9f;
    rightLeg.y = yOffset + 12.0f;
    leftLeg.mirror = true;
    leftLeg.addBox(-2.0f, 0.0f, -2.0f, 4, 12, 4, inflate);
    leftLeg.x = 1.9f;
    leftLeg.y = yOffset + 12.0f;
}

void HumanoidModel::setupAnim(float t, float r, float b, float yRot, float xRot, float) {
    // The idle sway below adds to the right arm's roll, so the last draw's value would accumulate
    // without this.
    rightArm.zRot = leftArm.zRot = 0.0f;
    rightLeg.yRot = leftLeg.yRot = 0.0f;
    head.yRot = yRot * kDegreesToRadians;
    head.xRot = xRot * kDegreesToRadians;

    const float phase = t * 0.6662f;
    rightArm.xRot = r * tableCosPlusPi(phase);
    leftArm.xRot = r * tableCos(phase);
    rightLeg.xRot = 1.4f * r * tableCos(phase);
    leftLeg.xRot = 1.4f * r * tableCosPlusPi(phase);

    if (riding) {
        rightArm.xRot += -0.62831855f;
        leftArm.xRot += -0.62831855f;
        rightLeg.xRot = leftLeg.xRot = -1.2566371f;
        rightLeg.yRot = 0.31415927f;
        leftLeg.yRot = -0.31415927f;
    }
    // A held item halves the swing, and each unit raises the arm by 18 degrees: swing 0.8 with
    // value 1 gives 0.4 - 0.314 = 0.086. kNothingHeld has to be skipped, being the largest float.
    if (holdingLeftHand < kNothingHeld) {
        leftArm.xRot = leftArm.xRot * 0.5f - holdingLeftHand * 0.31415927f;
    }
    if (holdingRightHand < kNothingHeld) {
        rightArm.xRot = rightArm.xRot * 0.5f - holdingRightHand * 0.31415927f;
    }
    rightArm.yRot = leftArm.yRot = 0.0f;

    if (attackTime > -9990.0f) {
        const float a = attackTime;
        // The square root gives one full twist that starts fast: s peaks at 0.2 when a is 0.0625
        // and is back at 0 when a is 0.25. Both shoulders move by that angle on a circle of radius
        // 5, which keeps them on the twisted body; a = 0 gives the rest pivots.
        const float s = tableSin(std::sqrt(a) * kPi * 2.0f) * 0.2f;
        body.yRot = s;
        rightArm.z = tableSin(s) * 5.0f;
        rightArm.x = -tableCos(s) * 5.0f;
        leftArm.z = -tableSin(s) * 5.0f;
        leftArm.x = tableCos(s) * 5.0f;
        leftArm.yRot = s;
        leftArm.xRot += s;
        rightArm.yRot = s * 3.0f;
        float p = 1.0f - a;
        p = 1.0f - p * p * p * p;
        // Halfway through, a = 0.5 gives p = 0.9375, and with a level head the arm rises by 0.234
        // + 0.525 = 0.759 radians.
        rightArm.xRot -= tableSin(p * kPi) * 1.2f + (head.xRot - 0.7f) * tableSin(a * kPi) * -0.75f;
        rightArm.zRot = tableSin(a * kPi) * -0.4f;
    }

    if (sneaking) {
        body.xRot = 0.5f;
        rightArm.xRot += 0.4f;
        leftArm.xRot += 0.4f;
        rightLeg.z = leftLeg.z = 4.0f;
        rightLeg.y = leftLeg.y = 9.0f;
        head.y = 1.0f;
    } else {
        body.xRot = 0.0f;
        rightLeg.y = leftLeg.y = 12.0f;
        rightLeg.z = leftLeg.z = 0.0f;
        head.y = 0.0f;
    }

    const float c = (tableCos(b * 0.09f) + 1.0f) * 0.05f;
    const float d = tableSin(b * 0.067f) * 0.05f;
    rightArm.zRot += c;
    leftArm.zRot = -c;
    rightArm.xRot += d;
    leftArm.xRot -= d;

    // Comes after the swing, attack and sway because it replaces their arm angles; the quarter
    // turn lifts a hanging arm to the line of the gaze.
    if (bowAndArrow) {
        rightArm.zRot = c;
        leftArm.zRot = -c;
        rightArm.yRot = head.yRot - 0.1f;
        leftArm.yRot = head.yRot + 0.5f;
        rightArm.xRot = head.xRot - kPi / 2.0f + d;
        leftArm.xRot = head.xRot - kPi / 2.0f - d;
    }

    // The hat is no child of the head, so it copies the pose, and only after sneaking has settled
    // head.y.
    hat.xRot = head.xRot;
    hat.yRot = head.yRot;
    hat.zRot = head.zRot;
    hat.x = head.x;
    hat.y = head.y;
    hat.z = head.z;
}

void HumanoidModel::render(Entity& entity, float t, float r, float b, float yRot, float xRot, float scale) {
    if (entity.isMob()) {
        auto& mob = static_cast<Mob&>(entity);
        const ItemInstance* carried = mob.getCarriedItem();
        if (carried != nullptr && carried->item != nullptr && mob.getItemUseTicksLeft() > 0) {
            holdingRightHand = 0.0f;
            if (carried->item->getUseAnimation() == kUseAnimationBow) {
                bowAndArrow = true;
            }
        }
        sneaking = mob.isSneaking();
        if (mob.riding != nullptr && mob.riding->riderRotationRelative) {
            yRot += mob.yBodyRotO + 90.0f;
        }
    }
    setupAnim(t, r, b, yRot, xRot, scale);
    _renderParts(scale);
    sneaking = false;
    bowAndArrow = false;
    holdingLeftHand = holdingRightHand = kNothingHeld;
}

void HumanoidModel::_renderParts(float scale) {
    if (!young) {
        for (ModelPart* part : {&head, &body, &rightArm, &leftArm, &rightLeg, &leftLeg, &hat}) {
            part->render(scale);
        }
        return;
    }
    {
        // The offset is applied inside the scale: 16 texels become 12 for the head and 24 become
        // 12 for the rest, so the feet of the halved body stay at 24. The braces end the head's
        // Ref before the body pushes its own.
        zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
        world->scale(Vec3(0.75f, 0.75f, 0.75f));
        world->translate(Vec3(0.0f, 16.0f * scale, 0.0f));
        head.render(scale);
    }
    zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
    world->scale(Vec3(0.5f, 0.5f, 0.5f));
    world->translate(Vec3(0.0f, 24.0f * scale, 0.0f));
    for (ModelPart* part : {&body, &rightArm, &leftArm, &rightLeg, &leftLeg, &hat}) {
        part->render(scale);
    }
}
