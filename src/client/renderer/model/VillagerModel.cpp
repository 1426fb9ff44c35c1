/*
 * Builds a villager's boxes once and poses them on each draw. The constructor fixes geometry,
 * pivots and texture offsets; render calls setupAnim, which writes angles straight into the parts,
 * and then draws the parts, so a pose lives in the model until the next call.
 */
#include "client/renderer/model/VillagerModel.h"

#include "client/renderer/model/HumanoidModel.h"
#include "client/renderer/model/PartArray.h"

namespace {

constexpr float kDegreesToRadians = 0.017453292f;

} // namespace

VillagerModel::VillagerModel()
    : head(0, 0, 64, 64), nose(24, 0, 64, 64), body(16, 20, 64, 64), arms(40, 38, 64, 64),
      rightLeg(0, 22, 64, 64), leftLeg(0, 22, 64, 64) {
    buildPart(head, *this, -4.0f, -10.0f, -4.0f, 8, 10, 8, 0.0f, 0.0f, 0.0f, 0.0f);
    buildPart(nose, *this, -1.0f, -1.0f, -6.0f, 2, 4, 2, 0.0f, 0.0f, -2.0f, 0.0f);
    buildPart(body, *this, -4.0f, 0.0f, -3.0f, 8, 12, 6, 0.0f, 0.0f, 0.0f, 0.0f);
    // A second box, 18 high against the torso's 12 and inflated by 0.5, wraps the first one. Its
    // texture offset has to be set before addBox.
    body.texOffsX = 0;
    body.texOffsY = 38;
    body.addBox(-4.0f, 0.0f, -3.0f, 8, 18, 6, 0.5f);
    body.material = &entityAlphatestMaterial;
    buildPart(arms, *this, -4.0f, 2.0f, -2.0f, 8, 4, 4, 0.0f, 0.0f, 2.0f, 0.0f);
    arms.texOffsX = 44;
    arms.texOffsY = 22;
    arms.addBox(-8.0f, -2.0f, -2.0f, 4, 8, 4, 0.0f);
    arms.addBox(4.0f, -2.0f, -2.0f, 4, 8, 4, 0.0f);
    buildPart(rightLeg, *this, -2.0f, 0.0f, -2.0f, 4, 12, 4, 0.0f, -2.0f, 12.0f, 0.0f);
    leftLeg.mirror = true;
    buildPart(leftLeg, *this, -2.0f, 0.0f, -2.0f, 4, 12, 4, 0.0f, 2.0f, 12.0f, 0.0f);
    // The nose hangs from the head and turns with it, so render does not list it.
    head.children = {&nose};
}

void VillagerModel::setupAnim(float t, float r, float, float yRot, float xRot, float) {
    arms.y = 3.0f;
    arms.z = -1.0f;
    arms.xRot = -0.75f;
    head.yRot = yRot * kDegreesToRadians;
    head.xRot = xRot * kDegreesToRadians;
    rightLeg.yRot = leftLeg.yRot = 0.0f;
    // The legs swing half a turn apart: at r = 1 and t = 0 the right one stands at 0.7 radians,
    // the left at -0.7. With r = 0 both hang straight.
    rightLeg.xRot = 0.7f * r * HumanoidModel::tableCos(0.6662f * t);
    leftLeg.xRot = 0.7f * r * HumanoidModel::tableCosPlusPi(0.6662f * t);
}

void VillagerModel::render(Entity&, float t, float r, float b, float yRot, float xRot, float scale) {
    setupAnim(t, r, b, yRot, xRot, scale);
    for (ModelPart* part : {&head, &body, &rightLeg, &leftLeg, &arms}) {
        part->render(scale);
    }
}
