/*
 * Poses and draws a four-legged animal in one of four states. prepareMobModel resets the pivots,
 * picks the state from the mob and shifts the parts to suit; setupAnim then reads the state to
 * choose the leg and tail motion, and render calls setupAnim before drawing. prepareMobModel has
 * to run before render for each mob, or the previous mob's state and pivots are used.
 */
#include "client/renderer/model/OcelotModel.h"

#include "Renderer/MatrixStack.h"
#include "client/renderer/model/HumanoidModel.h"
#include "client/renderer/model/PartArray.h"
#include "world/entity/animal/TamableAnimal.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kDegreesToRadians = 0.017453294f;

} // namespace

OcelotModel::OcelotModel()
    : head(0, 0, 64, 32), body(20, 0, 64, 32), tail1(0, 15, 64, 32), tail2(4, 15, 64, 32),
      backLegL(8, 13, 64, 32), backLegR(8, 13, 64, 32), frontLegL(40, 0, 64, 32), frontLegR(40, 0, 64, 32) {
    buildPart(head, *this, -2.5f, -2.0f, -3.0f, 5, 4, 5, 0.0f, 0.0f, 15.0f, -9.0f);
    // Each further box on the head reads the texture offset set just before it.
    head.texOffsX = 0;
    head.texOffsY = 24;
    head.addBox(-1.5f, 0.0f, -4.0f, 3, 2, 2, 0.0f);
    head.texOffsX = 0;
    head.texOffsY = 10;
    head.addBox(-2.0f, -3.0f, 0.0f, 1, 1, 2, 0.0f);
    head.texOffsX = 6;
    head.texOffsY = 10;
    head.addBox(1.0f, -3.0f, 0.0f, 1, 1, 2, 0.0f);
    buildPart(body, *this, -2.0f, 3.0f, -8.0f, 4, 16, 6, 0.0f, 0.0f, 12.0f, -10.0f);
    buildPart(tail1, *this, -0.5f, 0.0f, 0.0f, 1, 8, 1, 0.0f, 0.0f, 15.0f, 8.0f);
    tail1.xRot = 0.9f;
    buildPart(tail2, *this, -0.5f, 0.0f, 0.0f, 1, 8, 1, 0.0f, 0.0f, 20.0f, 14.0f);
    buildPart(backLegL, *this, -1.0f, 0.0f, 1.0f, 2, 6, 2, 0.0f, 1.1f, 18.0f, 5.0f);
    buildPart(backLegR, *this, -1.0f, 0.0f, 1.0f, 2, 6, 2, 0.0f, -1.1f, 18.0f, 5.0f);
    buildPart(frontLegL, *this, -1.0f, 0.0f, 0.0f, 2, 10, 2, 0.0f, 1.2f, 13.8f, -5.0f);
    buildPart(frontLegR, *this, -1.0f, 0.0f, 0.0f, 2, 10, 2, 0.0f, -1.2f, 13.8f, -5.0f);
}

void OcelotModel::prepareMobModel(Mob& mob, float, float, float) {
    // The adjustments below are relative, so the pivots restart from the constructor's values;
    // otherwise a sneaking body would sink by 1 at every call. A changed pivot has to be changed
    // in both places.
    body.y = 12.0f;
    body.z = -10.0f;
    head.y = 15.0f;
    head.z = -9.0f;
    tail1.y = 15.0f;
    tail1.z = 8.0f;
    tail2.y = 20.0f;
    tail2.z = 14.0f;
    frontLegL.y = frontLegR.y = 13.8f;
    frontLegL.z = frontLegR.z = -5.0f;
    backLegL.y = backLegR.y = 18.0f;
    backLegL.z = backLegR.z = 5.0f;
    tail1.xRot = 0.9f;
    const auto* tamable = dynamic_cast<TamableAnimal*>(&mob);
    // Sneaking wins over sprinting, and sprinting over sitting.
    if (mob.isSneaking()) {
        body.y += 1.0f;
        head.y += 2.0f;
        tail1.y += 1.0f;
        // Laid flat from z = 8, the 8 long tail1 ends at z = 16, and both tail pivots come to y =
        // 16, so tail2 starts where tail1 ends.
        tail2.y -= 4.0f;
        tail2.z += 2.0f;
        tail1.xRot = tail2.xRot = kPi / 2.0f;
        state = kSneaking;
    } else if (mob.isSprinting()) {
        tail2.y = tail1.y;
        tail2.z += 2.0f;
        tail1.xRot = tail2.xRot = kPi / 2.0f;
        state = kSprinting;
    } else if (tamable != nullptr && tamable->isSitting()) {
        body.xRot = kPi / 4.0f;
        body.y -= 4.0f;
        body.z += 5.0f;
        head.y -= 3.3f;
        head.z += 1.0f;
        tail1.y += 8.0f;
        tail1.z -= 2.0f;
        tail2.y += 2.0f;
        tail2.z -= 0.8f;
        tail1.xRot = 1.7278761f;
        tail2.xRot = 2.670354f;
        frontLegL.xRot = frontLegR.xRot = -0.15707964f;
        frontLegL.y = frontLegR.y = 15.8f;
        frontLegL.z = frontLegR.z = -7.0f;
        backLegL.xRot = backLegR.xRot = -kPi / 2.0f;
        backLegL.y = backLegR.y = 21.0f;
        backLegL.z = backLegR.z = 1.0f;
        state = kSitting;
    } else {
        state = kStanding;
    }
}

void OcelotModel::setupAnim(float t, float r, float, float yRot, float xRot, float) {
    head.xRot = xRot * kDegreesToRadians;
    head.yRot = yRot * kDegreesToRadians;
    // Sitting keeps the body, leg and tail angles set by prepareMobModel; only the head has been
    // turned.
    if (state == kSitting) {
        return;
    }
    // The body box is built upright, 16 long in y, and this quarter turn lays it along z.
    body.xRot = kPi / 2.0f;
    const float p = 0.6662f * t;
    float h = 0.0f;
    if (state == kSprinting) {
        // The back legs run 0.3 radians apart and the front pair half a turn later, as in a
        // gallop; the other branch moves diagonal legs together.
        backLegL.xRot = r * HumanoidModel::tableCos(p);
        backLegR.xRot = r * HumanoidModel::tableCos(p + 0.3f);
        frontLegL.xRot = r * HumanoidModel::tableCos(p + kPi + 0.3f);
        frontLegR.xRot = r * HumanoidModel::tableCosPlusPi(p);
        h = HumanoidModel::tableCos(t) * 0.31415927f;
    } else {
        backLegL.xRot = frontLegR.xRot = r * HumanoidModel::tableCos(p);
        backLegR.xRot = frontLegL.xRot = r * HumanoidModel::tableCosPlusPi(p);
        h = HumanoidModel::tableCos(t) * (state == kStanding ? kPi / 4.0f : 0.47123894f);
    }
    // With r = 0 the tail rests at 99 degrees; standing with r = 1 and t = 0 gives 1.728 + 0.785 =
    // 2.513 radians.
    tail2.xRot = 1.7278761f + h * r;
}

void OcelotModel::render(Entity&, float t, float r, float b, float yRot, float xRot, float scale) {
    setupAnim(t, r, b, yRot, xRot, scale);
    if (!young) {
        for (ModelPart* part : {&head, &body, &tail1, &tail2, &backLegL, &backLegR, &frontLegL, &frontLegR}) {
            part->render(scale);
        }
        return;
    }
    {
        zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
        world->scale(Vec3(0.75f, 0.75f, 0.75f));
        // A head pivot at y = 15 lands at (15 + 10) * 0.75 = 18.75. In the halved body below, back
        // feet at 24 stay at (24 + 24) * 0.5 = 24.
        world->translate(Vec3(0.0f, 10.0f * scale, 4.0f * scale));
        head.render(scale);
    }
    zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
    world->scale(Vec3(0.5f, 0.5f, 0.5f));
    world->translate(Vec3(0.0f, 24.0f * scale, 0.0f));
    for (ModelPart* part : {&body, &tail1, &tail2, &backLegL, &backLegR, &frontLegL, &frontLegR}) {
        part->render(scale);
    }
}
