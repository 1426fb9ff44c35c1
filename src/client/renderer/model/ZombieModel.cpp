/*
 * Layers two poses on HumanoidModel: the zombie overrides the arms after the base pose, and the
 * skeleton sets the bow flag and passes through the zombie's setupAnim. The skeleton also swaps
 * the inherited limbs for thin ones once the base constructors have run.
 */
#include "client/renderer/model/ZombieModel.h"

#include "client/renderer/model/PartArray.h"

namespace {

constexpr float kPi = 3.1415927f;

// Empties the part and builds one box 2 wide and 2 deep, centred on the pivot in x and z.
void _rebuildLimb(ModelPart& part, Model& model, int u, int v, float y, int h, float inflate, float px,
                  float py, bool mirror) {
    part.clear();
    part.texOffsX = u;
    part.texOffsY = v;
    part.mirror = mirror;
    buildPart(part, model, -1.0f, y, -1.0f, 2, h, 2, inflate, px, py, 0.0f);
}

} // namespace

ZombieModel::ZombieModel(float inflate) : HumanoidModel(inflate, 0.0f, 32) {}

void ZombieModel::setupAnim(float t, float r, float b, float yRot, float xRot, float scale) {
    HumanoidModel::setupAnim(t, r, b, yRot, xRot, scale);
    // A value below kNothingHeld in either hand keeps the arm pose of the humanoid.
    if (holdingLeftHand < kNothingHeld || holdingRightHand < kNothingHeld) {
        return;
    }
    const float f = attackTime;
    const float g = tableSin(f * kPi);
    // Both sines are zero at f = 0 and f = 1, so a swing starts and ends at the resting pitch of
    // -90 degrees.
    const float h = tableSin((1.0f - (1.0f - f) * (1.0f - f)) * kPi);
    leftArm.yRot = 0.1f - g * 0.6f;
    rightArm.yRot = -(0.1f - g * 0.6f);
    const float roll = (tableCos(b * 0.09f) + 1.0f) * 0.05f;
    rightArm.zRot = roll;
    leftArm.zRot = -roll;
    const float pitch = -kPi / 2.0f - (g * 1.2f - h * 0.4f);
    const float sway = tableSin(b * 0.067f) * 0.05f;
    rightArm.xRot = pitch + sway;
    leftArm.xRot = pitch - sway;
}

SkeletonModel::SkeletonModel(float g) : ZombieModel(g) {
    _rebuildLimb(rightArm, *this, 40, 16, -2.0f, 12, g, -5.0f, 2.0f, false);
    _rebuildLimb(leftArm, *this, 40, 16, -2.0f, 12, g, 5.0f, 2.0f, true);
    _rebuildLimb(rightLeg, *this, 0, 16, 0.0f, 12, g, -2.0f, 12.0f, false);
    _rebuildLimb(leftLeg, *this, 0, 16, 0.0f, 12, g, 2.0f, 12.0f, true);
    body.material = &entityAlphatestMaterial;
}

void SkeletonModel::setupAnim(float t, float r, float b, float yRot, float xRot, float scale) {
    // Set before the base call, so that the pose code run there finds the flag.
    bowAndArrow = true;
    ZombieModel::setupAnim(t, r, b, yRot, xRot, scale);
}
