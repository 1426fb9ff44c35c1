/*
 * Poses and draws a golem in two separate steps. prepareMobModel sets the arms from the mob's
 * counters, while setupAnim sets the head and legs. render calls only setupAnim, so
 * prepareMobModel has to run first for each mob, or the arms keep their previous pose.
 */
#include "client/renderer/model/IronGolemModel.h"

#include "client/renderer/model/PartArray.h"
#include "world/entity/animal/IronGolem.h"

#include <cmath>

namespace {

constexpr float kDegreesToRadians = 0.017453292f;

} // namespace

IronGolemModel::IronGolemModel()
    : head(0, 0, 128, 128), body(0, 40, 128, 128), rightArm(60, 21, 128, 128), leftArm(60, 58, 128, 128),
      leg1(37, 0, 128, 128), leg2(60, 0, 128, 128) {
    buildPart(head, *this, -4.0f, -12.0f, -5.5f, 8, 10, 8, 0.0f, 0.0f, -7.0f, -2.0f);
    // addBox uses the texture offset held at the time of the call, so it changes before the nose
    // box is added.
    head.texOffsX = 24;
    head.texOffsY = 0;
    head.addBox(-1.0f, -5.0f, -7.5f, 2, 4, 2, 0.0f);
    buildPart(body, *this, -9.0f, -2.0f, -6.0f, 18, 12, 11, 0.0f, 0.0f, -7.0f, 0.0f);
    body.texOffsX = 0;
    body.texOffsY = 70;
    body.addBox(-4.5f, 10.0f, -3.0f, 9, 5, 6, 0.5f);
    buildPart(rightArm, *this, -13.0f, -2.5f, -3.0f, 4, 30, 6, 0.0f, 0.0f, -7.0f, 0.0f);
    buildPart(leftArm, *this, 9.0f, -2.5f, -3.0f, 4, 30, 6, 0.0f, 0.0f, -7.0f, 0.0f);
    buildPart(leg1, *this, -3.5f, -3.0f, -3.0f, 6, 16, 5, 0.0f, -4.0f, 11.0f, 0.0f);
    leg2.mirror = true;
    buildPart(leg2, *this, -3.5f, -3.0f, -3.0f, 6, 16, 5, 0.0f, 5.0f, 11.0f, 0.0f);
}

float IronGolemModel::triangleWave(float x, float p) {
    // Folds the remainder of x over p: x = 0 gives 1, p / 4 gives 0 and p / 2 gives -1. The range
    // holds for x from 0 up, since a negative x leaves a negative remainder; p must not be 0.
    return (std::fabs(x - std::trunc(x / p) * p - 0.5f * p) - 0.25f * p) / (0.25f * p);
}

void IronGolemModel::setupAnim(float t, float r, float, float yRot, float xRot, float) {
    head.yRot = yRot * kDegreesToRadians;
    head.xRot = xRot * kDegreesToRadians;
    leg1.xRot = -1.5f * triangleWave(t, 13.0f) * r;
    leg2.xRot = 1.5f * triangleWave(t, 13.0f) * r;
    leg1.yRot = leg2.yRot = 0.0f;
}

void IronGolemModel::prepareMobModel(Mob& mob, float t, float r, float a) {
    int32_t attack = 0;
    int32_t offer = 0;
    if (mob.getEntityTypeId() == IronGolem::kType) {
        const auto& golem = static_cast<IronGolem&>(mob);
        attack = golem.attackAnimTicks;
        offer = golem.flowerOfferTicks;
    }
    // An attack outranks the flower, which outranks walking. The strike moves both arms together
    // between -0.5 and -3.5 radians; a mob of another type has both counters at 0 and walks.
    if (attack > 0) {
        rightArm.xRot = leftArm.xRot = -2.0f + 1.5f * triangleWave(static_cast<float>(attack) - a, 10.0f);
    } else if (offer <= 0) {
        rightArm.xRot = (-0.2f + 1.5f * triangleWave(t, 13.0f)) * r;
        leftArm.xRot = (-0.2f - 1.5f * triangleWave(t, 13.0f)) * r;
    } else {
        rightArm.xRot = -0.8f + 0.025f * triangleWave(static_cast<float>(offer), 70.0f);
        leftArm.xRot = 0.0f;
    }
}

void IronGolemModel::render(Entity&, float t, float r, float b, float yRot, float xRot, float scale) {
    setupAnim(t, r, b, yRot, xRot, scale);
    for (ModelPart* part : {&head, &body, &leg1, &leg2, &rightArm, &leftArm}) {
        part->render(scale);
    }
}
