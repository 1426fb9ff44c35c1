/*
 * Poses and draws a wolf from parts that keep their pose between calls. prepareMobModel chooses
 * the sitting or standing stance and writes pivots, leg angles, tail yaw and rolls; render then
 * calls setupAnim for head turn and tail pitch and draws. One model can serve several wolves, so
 * prepareMobModel has to run for each before its render, or the previous stance remains.
 */
#include "client/renderer/model/WolfModel.h"

#include "Renderer/MatrixStack.h"
#include "client/renderer/model/HumanoidModel.h"
#include "client/renderer/model/PartArray.h"
#include "world/entity/animal/Wolf.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kDegreesToRadians = 0.017453292f;

// Moves the pivot only; the part's angles stay as they were.
void _place(ModelPart& part, float x, float y, float z) {
    part.x = x;
    part.y = y;
    part.z = z;
}

} // namespace

WolfModel::WolfModel()
    : head(0, 0, 64, 32), mane(21, 0, 64, 32), body(18, 14, 64, 32), leg0(0, 18, 64, 32), leg1(0, 18, 64, 32),
      leg2(0, 18, 64, 32), leg3(0, 18, 64, 32), tail(9, 18, 64, 32) {
    buildPart(head, *this, -3.0f, -3.0f, -2.0f, 6, 6, 4, 0.0f, -1.0f, 13.5f, -7.0f);
    // Two ears, then the snout, are added to the head part itself and so follow its turn and roll.
    head.texOffsX = 16;
    head.texOffsY = 14;
    head.addBox(-3.0f, -5.0f, 0.0f, 2, 2, 1, 0.0f);
    head.addBox(1.0f, -5.0f, 0.0f, 2, 2, 1, 0.0f);
    head.texOffsX = 0;
    head.texOffsY = 10;
    head.addBox(-1.5f, 0.0f, -5.0f, 3, 3, 4, 0.0f);
    buildPart(mane, *this, -4.0f, -3.0f, -3.0f, 8, 6, 7, 0.0f, -1.0f, 14.0f, 2.0f);
    buildPart(body, *this, -4.0f, -2.0f, -3.0f, 6, 9, 6, 0.0f, 0.0f, 14.0f, 2.0f);
    buildPart(leg0, *this, -1.0f, 0.0f, -1.0f, 2, 8, 2, 0.0f, -2.5f, 16.0f, 7.0f);
    buildPart(leg1, *this, -1.0f, 0.0f, -1.0f, 2, 8, 2, 0.0f, 0.5f, 16.0f, 7.0f);
    buildPart(leg2, *this, -1.0f, 0.0f, -1.0f, 2, 8, 2, 0.0f, -2.5f, 16.0f, -4.0f);
    buildPart(leg3, *this, -1.0f, 0.0f, -1.0f, 2, 8, 2, 0.0f, 0.5f, 16.0f, -4.0f);
    buildPart(tail, *this, -1.0f, 0.0f, -1.0f, 2, 8, 2, 0.0f, -1.0f, 12.0f, 8.0f);
    activeMaterial = &entityChangeColorMaterial;
}

void WolfModel::prepareMobModel(Mob& mob, float t, float r, float a) {
    // The type is checked before the cast; another kind of mob gets null, the standing stance and
    // no roll.
    auto* wolf = mob.getEntityTypeId() == Wolf::kType ? static_cast<Wolf*>(&mob) : nullptr;
    const bool angry = wolf != nullptr && wolf->isAngry();
    tail.yRot = angry ? 0.0f : 1.4f * r * HumanoidModel::tableCos(0.6662f * t);
    if (wolf != nullptr && wolf->isSitting()) {
        _place(mane, -1.0f, 16.0f, -3.0f);
        mane.xRot = 1.2566371f;
        mane.yRot = 0.0f;
        _place(body, 0.0f, 18.0f, 0.0f);
        body.xRot = kPi / 4.0f;
        _place(tail, -1.0f, 21.0f, 6.0f);
        // The rear legs lie at 270 degrees and the front ones at 333, that is 27 short of a full
        // turn.
        _place(leg0, -2.5f, 22.0f, 2.0f);
        leg0.xRot = 4.712389f;
        _place(leg1, 0.5f, 22.0f, 2.0f);
        leg1.xRot = 4.712389f;
        _place(leg2, -2.49f, 17.0f, -4.0f);
        leg2.xRot = 5.811947f;
        _place(leg3, 0.51f, 17.0f, -4.0f);
        leg3.xRot = 5.811947f;
    } else {
        // Standing sets every pivot again, since the last wolf may have left the parts sitting.
        // The quarter turn lays the 9-high body box along z.
        _place(body, 0.0f, 14.0f, 2.0f);
        body.xRot = kPi / 2.0f;
        _place(mane, -1.0f, 14.0f, -3.0f);
        mane.xRot = body.xRot;
        _place(tail, -1.0f, 12.0f, 8.0f);
        _place(leg0, -2.5f, 16.0f, 7.0f);
        _place(leg1, 0.5f, 16.0f, 7.0f);
        _place(leg2, -2.5f, 16.0f, -4.0f);
        _place(leg3, 0.5f, 16.0f, -4.0f);
        const float s = 1.4f * r * HumanoidModel::tableCos(0.6662f * t);
        const float o = 1.4f * r * HumanoidModel::tableCosPlusPi(0.6662f * t);
        // Diagonal legs move together: leg0 at the back with leg3 at the front on the other side.
        leg0.xRot = leg3.xRot = s;
        leg1.xRot = leg2.xRot = o;
    }
    if (wolf == nullptr) {
        // Clears rolls that an earlier wolf may have left in the parts.
        head.zRot = mane.zRot = body.zRot = tail.zRot = 0.0f;
        return;
    }
    // Blends the previous and current angle by a: from 0.2 to 0.6 at a = 0.5 gives 0.4, which
    // tilts the head by about 0.19 radians.
    const float interest = wolf->interestAngleO + (wolf->interestAngle - wolf->interestAngleO) * a;
    head.zRot = wolf->getBodyRollAngle(a, 0.0f) + interest * 0.15f * kPi;
    mane.zRot = wolf->getBodyRollAngle(a, -0.08f);
    body.zRot = wolf->getBodyRollAngle(a, -0.16f);
    tail.zRot = wolf->getBodyRollAngle(a, -0.2f);
}

void WolfModel::setupAnim(float, float, float b, float yRot, float xRot, float) {
    // b is used as radians directly, unlike the two head angles, which arrive in degrees.
    tail.xRot = b;
    head.xRot = xRot * kDegreesToRadians;
    head.yRot = yRot * kDegreesToRadians;
}

void WolfModel::render(Entity& entity, float t, float r, float b, float yRot, float xRot, float scale) {
    setupAnim(t, r, b, yRot, xRot, scale);
    if (!(entity.isMob() && static_cast<Mob&>(entity).isBaby())) {
        for (ModelPart* part : {&head, &body, &leg0, &leg1, &leg2, &leg3, &tail, &mane}) {
            part->render(scale);
        }
        return;
    }
    {
        // The inner block ends this Ref before the body's push, so the head's 0.8 scale does not
        // carry over to the body.
        zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
        world->translate(Vec3(0.0f, 6.0f * scale, 2.0f * scale));
        world->scale(Vec3(0.8f, 0.8f, 0.8f));
        head.render(scale);
    }
    zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
    world->scale(Vec3(0.5f, 0.5f, 0.5f));
    // The shift is halved by the scale before it. Feet at 16 + 8 = 24 units land at (24 + 24) x
    // 0.5 = 24, level with an adult's.
    world->translate(Vec3(0.0f, 24.0f * scale, 0.0f));
    for (ModelPart* part : {&body, &leg0, &leg1, &leg2, &leg3, &tail, &mane}) {
        part->render(scale);
    }
}
