/*
 * Replaces the boxes of a HumanoidModel with villager-shaped ones and reworks its pose. The
 * constructor empties and refills head, body, arms and legs after the base has built them;
 * setupAnim lets the base pose everything first, then overwrites the arm angles and damps the
 * legs.
 */
#include "client/renderer/model/VillagerZombieModel.h"

namespace {

constexpr float kPi = 3.1415927f;

// Empties a part and sets its offset, mirroring and pivot; the caller adds the boxes afterwards,
// so that they are made with these settings.
void _rebuild(ModelPart& part, Model& model, int u, int v, float px, float py, bool mirror) {
    part.clear();
    part.setModel(&model);
    part.texOffsX = u;
    part.texOffsY = v;
    part.mirror = mirror;
    part.x = px;
    part.y = py;
    part.z = 0.0f;
}

} // namespace

VillagerZombieModel::VillagerZombieModel() : HumanoidModel(0.0f, 0.0f, 64) {
    _rebuild(head, *this, 0, 0, 0.0f, 0.0f, false);
    head.addBox(-4.0f, -10.0f, -4.0f, 8, 10, 8, 0.25f);
    // The nose is a second box of the head itself, not a child part.
    head.texOffsX = 24;
    head.texOffsY = 0;
    head.addBox(-1.0f, -3.0f, -6.0f, 2, 4, 2, 0.25f);
    _rebuild(body, *this, 16, 20, 0.0f, 0.0f, false);
    body.addBox(-4.0f, 0.0f, -3.0f, 8, 12, 6, 0.0f);
    body.texOffsX = 0;
    body.texOffsY = 38;
    body.addBox(-4.0f, 0.0f, -3.0f, 8, 18, 6, 0.5f);
    body.material = &entityAlphatestMaterial;
    _rebuild(rightArm, *this, 44, 38, -5.0f, 2.0f, false);
    rightArm.addBox(-3.0f, -2.0f, -2.0f, 4, 12, 4, 0.0f);
    _rebuild(leftArm, *this, 44, 38, 5.0f, 2.0f, true);
    leftArm.addBox(-1.0f, -2.0f, -2.0f, 4, 12, 4, 0.0f);
    _rebuild(rightLeg, *this, 0, 22, -2.0f, 12.0f, false);
    rightLeg.addBox(-2.0f, 0.0f, -2.0f, 4, 12, 4, 0.0f);
    _rebuild(leftLeg, *this, 0, 22, 2.0f, 12.0f, true);
    leftLeg.addBox(-2.0f, 0.0f, -2.0f, 4, 12, 4, 0.0f);
}

void VillagerZombieModel::setupAnim(float t, float r, float b, float yRot, float xRot, float scale) {
    HumanoidModel::setupAnim(t, r, b, yRot, xRot, scale);
    const float a = attackTime;
    const float g = tableSin(a * kPi);
    // Eased swing: at a = 0.5 the inner term is 0.75, so f is about 0.71 while g is 1, and k comes
    // to about -2.49 radians.
    const float f = tableSin((1.0f - (1.0f - a) * (1.0f - a)) * kPi);
    // c stays between 0 and 0.1 and d within 0.05 of zero, a slow idle sway driven by b.
    const float c = (tableCos(b * 0.09f) + 1.0f) * 0.05f;
    const float d = tableSin(b * 0.067f) * 0.05f;
    const float h = 0.1f - g * 0.6f;
    rightArm.yRot = h;
    leftArm.yRot = -h;
    leftArm.zRot = c;
    rightArm.zRot = -c;
    const float k = -kPi / 2.0f - (g * 1.2f - f * 0.4f);
    leftArm.xRot = k + d;
    rightArm.xRot = k - d;
    // Scales the angle the base call has just written, so that call must come first.
    rightLeg.xRot *= 0.5f;
    leftLeg.xRot *= 0.5f;
}
