/*
 * Reshapes the standard humanoid into a tall, thin figure and adds a jaw part. The constructor
 * replaces the body and limb boxes. For each pose the humanoid animation runs first and is then
 * damped and overridden here, so the order of the steps in setupAnim matters.
 */
#include "client/renderer/model/EnderManModel.h"

#include "Renderer/MatrixStack.h"
#include "client/renderer/model/PartArray.h"

#include <algorithm>

namespace {

void _rebuild(ModelPart& part, Model& model, int u, int v, bool mirror, float y, float px, float py) {
    // Drops the humanoid's box first; otherwise the new one would be added beside it.
    part.clear();
    part.texOffsX = u;
    part.texOffsY = v;
    part.mirror = mirror;
    buildPart(part, model, -1.0f, y, -1.0f, 2, 30, 2, 0.0f, px, py, 0.0f);
}

} // namespace

EnderManModel::EnderManModel() : HumanoidModel(0.0f, -14.0f, 32), jaw(0, 16, 64, 32) {
    head.material = &entityEmissiveAlphaMaterial;
    body.clear();
    body.texOffsX = 32;
    body.texOffsY = 16;
    buildPart(body, *this, -4.0f, 0.0f, -2.0f, 8, 12, 4, 0.0f, 0.0f, -14.0f, 0.0f);
    _rebuild(rightArm, *this, 56, 0, false, -2.0f, -3.0f, -12.0f);
    _rebuild(leftArm, *this, 56, 0, true, -2.0f, 5.0f, -12.0f);
    _rebuild(rightLeg, *this, 56, 0, false, 0.0f, -2.0f, -2.0f);
    _rebuild(leftLeg, *this, 56, 0, true, 0.0f, 2.0f, -2.0f);
    // The same 8-unit cube size as a head, but shrunk by 0.5 on each side.
    buildPart(jaw, *this, -4.0f, -8.0f, -4.0f, 8, 8, 8, -0.5f, 0.0f, -14.0f, 0.0f);
    jaw.material = &entityAlphatestMaterial;
}

void EnderManModel::setupAnim(float t, float r, float b, float yRot, float xRot, float scale) {
    HumanoidModel::setupAnim(t, r, b, yRot, xRot, scale);
    head.visible = true;
    body.xRot = 0.0f;
    body.x = 0.0f;
    body.y = -14.0f;
    body.z = 0.0f;
    for (ModelPart* limb : {&rightArm, &leftArm, &rightLeg, &leftLeg}) {
        // Halves the humanoid swing, then limits it: 1.0 becomes 0.5 and ends at 0.4.
        limb->xRot = std::clamp(limb->xRot * 0.5f, -0.4f, 0.4f);
    }
    if (carrying) {
        // Must follow the clamp, which would cut -0.5 to -0.4.
        rightArm.xRot = leftArm.xRot = -0.5f;
        rightArm.zRot = 0.05f;
        leftArm.zRot = -0.05f;
    }
    rightArm.z = leftArm.z = rightLeg.z = leftLeg.z = 0.0f;
    rightLeg.y = leftLeg.y = -5.0f;
    head.z = 0.0f;
    head.y = -13.0f;
    jaw.x = head.x;
    jaw.y = -13.0f;
    jaw.z = 0.0f;
    jaw.xRot = head.xRot;
    jaw.yRot = head.yRot;
    jaw.zRot = head.zRot;
    if (creepy) {
        // Only the head moves up; the jaw stays at -13, which opens a gap of 5 units between them.
        head.y = -18.0f;
    }
}

void EnderManModel::render(Entity& entity, float t, float r, float b, float yRot, float xRot, float scale) {
    HumanoidModel::render(entity, t, r, b, yRot, xRot, scale);
    jaw.render(scale);
}
