/*
 * Builds the bat as two part trees, head with ears and body with wings that carry their tips, and
 * poses them on each render. The resting flag chooses between a fixed hanging pose and a flapping
 * one computed from the bob value. Only the two roots are rendered explicitly; the other parts are
 * reached through the child lists. The parts keep their pose between calls, so one branch starts
 * from what the other left behind.
 */
#include "client/renderer/model/BatModel.h"

#include "client/renderer/model/HumanoidModel.h"
#include "client/renderer/model/PartArray.h"
#include "world/entity/Entity.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kDegreesToRadians = 0.017453292f;
constexpr uint8_t kDataFlags = 16;

} // namespace

BatModel::BatModel()
    : head(0, 0, 64, 64), body(0, 16, 64, 64), rightWing(42, 0, 64, 64), leftWing(42, 0, 64, 64),
      rightWingTip(24, 16, 64, 64), leftWingTip(24, 16, 64, 64), rightEar(24, 0, 64, 64),
      leftEar(24, 0, 64, 64) {
    buildPart(head, *this, -3.0f, -3.0f, -3.0f, 6, 6, 6, 0.0f, 0.0f, 0.0f, 0.0f);
    buildPart(body, *this, -3.0f, 4.0f, -3.0f, 6, 12, 6, 0.0f, 0.0f, 0.0f, 0.0f);
    // The body's second box, one unit deep, uses its own texture area, so the offsets change after
    // the first box is built and before this one is added.
    body.texOffsX = 0;
    body.texOffsY = 34;
    body.addBox(-5.0f, 16.0f, 0.0f, 10, 6, 1, 0.0f);
    body.material = &entityAlphatestMaterial;
    buildPart(rightWing, *this, -12.0f, 1.0f, 1.5f, 10, 16, 1, 0.0f, 0.0f, 0.0f, 0.0f);
    rightWing.material = &entityAlphatestMaterial;
    leftWing.mirror = true;
    buildPart(leftWing, *this, 2.0f, 1.0f, 1.5f, 10, 16, 1, 0.0f, 0.0f, 0.0f, 0.0f);
    leftWing.material = &entityAlphatestMaterial;
    // The pivot lies on the wing's outer edge: the wing spans x -12 to -2, and the tip continues
    // from -20 to -12. It is relative to the wing, the tip's parent.
    buildPart(rightWingTip, *this, -8.0f, 1.0f, 0.0f, 8, 12, 1, 0.0f, -12.0f, 1.0f, 1.5f);
    rightWingTip.material = &entityAlphatestMaterial;
    leftWingTip.mirror = true;
    buildPart(leftWingTip, *this, 0.0f, 1.0f, 0.0f, 8, 12, 1, 0.0f, 12.0f, 1.0f, 1.5f);
    leftWingTip.material = &entityAlphatestMaterial;
    buildPart(rightEar, *this, -4.0f, -6.0f, -2.0f, 3, 4, 1, 0.0f, 0.0f, 0.0f, 0.0f);
    rightEar.material = &entityAlphatestMaterial;
    leftEar.mirror = true;
    buildPart(leftEar, *this, 1.0f, -6.0f, -2.0f, 3, 4, 1, 0.0f, 0.0f, 0.0f, 0.0f);
    leftEar.material = &entityAlphatestMaterial;
    // These are pointers to this object's own members, so a memberwise copy of the model would
    // still point at the parts of the source.
    head.children = {&rightEar, &leftEar};
    body.children = {&rightWing, &leftWing};
    rightWing.children = {&rightWingTip};
    leftWing.children = {&leftWingTip};
}

void BatModel::render(Entity& entity, float, float, float b, float yRot, float xRot, float scale) {
    const bool resting = entity.entityData.getFlag(kDataFlags, 0);
    const float y = yRot * kDegreesToRadians;
    head.xRot = xRot * kDegreesToRadians;
    if (resting) {
        head.zRot = kPi;
        // With the head rolled half a turn, the yaw is taken from pi to match.
        head.yRot = kPi - y;
        head.x = 0.0f;
        head.y = -2.0f;
        head.z = 0.0f;
        rightWing.x = -3.0f;
        rightWing.y = 0.0f;
        rightWing.z = 3.0f;
        leftWing.x = 3.0f;
        leftWing.y = 0.0f;
        leftWing.z = 3.0f;
        body.xRot = kPi;
        // Fixed angles in radians: 9 degrees here, then 72 for the wings and 99 for the tips, with
        // opposite signs on the two sides.
        rightWing.xRot = leftWing.xRot = -0.15707964f;
        rightWing.yRot = -1.2566371f;
        rightWingTip.yRot = -1.7278761f;
        leftWing.yRot = 1.2566371f;
        leftWingTip.yRot = 1.7278761f;
    } else {
        head.zRot = 0.0f;
        head.yRot = y;
        // Undoes the pivots that a resting pose may have left in the head and, below, in the
        // wings.
        head.x = head.y = head.z = 0.0f;
        rightWing.x = rightWing.y = rightWing.z = 0.0f;
        leftWing.x = leftWing.y = leftWing.z = 0.0f;
        body.yRot = 0.0f;
        // The body leans 45 degrees and sways by 0.15 radians, so between about 0.635 and 0.935.
        body.xRot = 0.15f * HumanoidModel::tableCos(b * 0.1f) + kPi / 4.0f;
        // A wing swings up to 45 degrees. Its tip adds half of that on top of the parent's turn,
        // so at the peak the tip stands at 67.5 degrees.
        const float w = HumanoidModel::tableCos(b * 1.3f) * kPi * 0.25f;
        rightWing.yRot = w;
        rightWingTip.yRot = w * 0.5f;
        leftWing.yRot = -w;
        leftWingTip.yRot = -w * 0.5f;
    }
    head.render(scale);
    body.render(scale);
}
