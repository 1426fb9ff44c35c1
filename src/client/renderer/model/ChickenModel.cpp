/*
 * Builds the chicken from eight separate parts and poses them from the walk, look and flap values
 * before each draw. An adult is drawn as built. A young one is drawn in two passes with different
 * world matrices, which leaves the head at full size over a half-size body.
 */
#include "client/renderer/model/ChickenModel.h"

#include "Renderer/MatrixStack.h"
#include "client/renderer/model/HumanoidModel.h"
#include "client/renderer/model/PartArray.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kDegreesToRadians = 0.017453294f;

} // namespace

ChickenModel::ChickenModel()
    : head(0, 0, 64, 32), bill(14, 0, 64, 32), chin(14, 4, 64, 32), body(0, 9, 64, 32),
      rightLeg(26, 0, 64, 32), leftLeg(26, 0, 64, 32), rightWing(24, 13, 64, 32), leftWing(24, 13, 64, 32) {
    // Head, bill and chin share one pivot, so the same angles in setupAnim turn them as a single
    // piece.
    buildPart(head, *this, -2.0f, -6.0f, -2.0f, 4, 6, 3, 0.0f, 0.0f, 15.0f, -4.0f);
    buildPart(bill, *this, -2.0f, -4.0f, -4.0f, 4, 2, 2, 0.0f, 0.0f, 15.0f, -4.0f);
    buildPart(chin, *this, -1.0f, -2.0f, -3.0f, 2, 2, 2, 0.0f, 0.0f, 15.0f, -4.0f);
    buildPart(body, *this, -3.0f, -4.0f, -3.0f, 6, 8, 6, 0.0f, 0.0f, 16.0f, 0.0f);
    buildPart(rightLeg, *this, -1.0f, 0.0f, -3.0f, 3, 5, 3, 0.0f, -2.0f, 19.0f, 1.0f);
    rightLeg.material = &entityAlphatestMaterial;
    buildPart(leftLeg, *this, -1.0f, 0.0f, -3.0f, 3, 5, 3, 0.0f, 1.0f, 19.0f, 1.0f);
    leftLeg.material = &entityAlphatestMaterial;
    // Each wing hangs from its outer top edge at x -4 or 4, against the body's side at -3 or 3.
    buildPart(rightWing, *this, 0.0f, 0.0f, -3.0f, 1, 4, 6, 0.0f, -4.0f, 13.0f, 0.0f);
    buildPart(leftWing, *this, -1.0f, 0.0f, -3.0f, 1, 4, 6, 0.0f, 4.0f, 13.0f, 0.0f);
}

void ChickenModel::setupAnim(float t, float r, float b, float yRot, float xRot, float) {
    // The body box is built upright, 8 high; a quarter turn lays it along z.
    body.xRot = kPi / 2.0f;
    for (ModelPart* part : {&head, &bill, &chin}) {
        part->xRot = xRot * kDegreesToRadians;
        part->yRot = yRot * kDegreesToRadians;
    }
    rightWing.zRot = b;
    leftWing.zRot = -b;
    // The legs swing in opposition, with r as the strength: t = 0 and r = 0.5 give 0.7 and -0.7
    // radians, and r = 0 stops them.
    const float s = 1.4f * r * HumanoidModel::tableCos(0.6662f * t);
    rightLeg.xRot = s;
    leftLeg.xRot = -s;
}

void ChickenModel::render(Entity&, float t, float r, float b, float yRot, float xRot, float scale) {
    setupAnim(t, r, b, yRot, xRot, scale);
    if (!young) {
        for (ModelPart* part : {&head, &bill, &chin, &body, &rightLeg, &leftLeg, &rightWing, &leftWing}) {
            part->render(scale);
        }
        return;
    }
    {
        // The inner block limits this matrix to the head parts; the body below pushes its own and
        // must not inherit the head's offset.
        zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
        world->translate(Vec3(0.0f, 5.0f * scale, 2.0f * scale));
        head.render(scale);
        bill.render(scale);
        chin.render(scale);
    }
    zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
    world->scale(Vec3(0.5f, 0.5f, 0.5f));
    // Coming after the scale, the shift is halved too. It keeps the feet in place: a leg ends at
    // 19 + 5 = 24, and (24 + 24) * 0.5 is 24 again.
    world->translate(Vec3(0.0f, 24.0f * scale, 0.0f));
    for (ModelPart* part : {&body, &rightLeg, &leftLeg, &rightWing, &leftWing}) {
        part->render(scale);
    }
}
