/*
 * Stacks two balls and a head and hangs two identical arm boxes on the upper ball. The arms get
 * their horizontal pivot in setupAnim, not in the constructor, so they are in place only after
 * posing, which render does first.
 */
#include "client/renderer/model/SnowGolemModel.h"

#include "client/renderer/model/HumanoidModel.h"
#include "client/renderer/model/PartArray.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kDegreesToRadians = 0.017453292f;

} // namespace

SnowGolemModel::SnowGolemModel()
    : upperBody(0, 16, 64, 64), lowerBody(0, 36, 64, 64), head(0, 0, 64, 64), arm1(32, 0, 64, 64),
      arm2(32, 0, 64, 64) {
    buildPart(upperBody, *this, -5.0f, -10.0f, -5.0f, 10, 10, 10, -0.5f, 0.0f, 13.0f, 0.0f);
    buildPart(lowerBody, *this, -6.0f, -12.0f, -6.0f, 12, 12, 12, -0.5f, 0.0f, 24.0f, 0.0f);
    buildPart(head, *this, -4.0f, -8.0f, -4.0f, 8, 8, 8, -0.5f, 0.0f, 4.0f, 0.0f);
    buildPart(arm1, *this, -1.0f, 0.0f, -1.0f, 12, 2, 2, -0.5f, 0.0f, 6.0f, 0.0f);
    buildPart(arm2, *this, -1.0f, 0.0f, -1.0f, 12, 2, 2, -0.5f, 0.0f, 6.0f, 0.0f);
}

void SnowGolemModel::setupAnim(float, float, float, float yRot, float xRot, float) {
    arm1.zRot = 1.0f;
    arm2.zRot = -1.0f;
    head.yRot = yRot * kDegreesToRadians;
    head.xRot = xRot * kDegreesToRadians;
    // A head yaw of 60 degrees turns the upper ball and arms by 15; the lower ball stays still.
    const float q = head.yRot / 4.0f;
    upperBody.yRot = q;
    arm1.yRot = q;
    // Both arm boxes reach along positive x, so half a turn points this one to the other side.
    arm2.yRot = q + kPi;
    // The pivots circle the body at radius 5 with the same yaw: at q = 0 they are at x 5 and x -5,
    // both with z 0.
    arm1.x = HumanoidModel::tableCos(q) * 5.0f;
    arm1.z = -HumanoidModel::tableSin(q) * 5.0f;
    arm2.x = -HumanoidModel::tableCos(q) * 5.0f;
    arm2.z = HumanoidModel::tableSin(q) * 5.0f;
}

void SnowGolemModel::render(Entity&, float t, float r, float b, float yRot, float xRot, float scale) {
    setupAnim(t, r, b, yRot, xRot, scale);
    for (ModelPart* part : {&upperBody, &lowerBody, &head, &arm1, &arm2}) {
        part->render(scale);
    }
}
