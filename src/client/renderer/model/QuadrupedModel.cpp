/*
 * Builds and animates a four-legged body whose size follows from the leg height, and adapts it to
 * a cow, a pig and a sheep. The subclasses change the base parts in their constructors, either
 * clearing a part first or adding boxes to what is there. Each render poses the parts through the
 * virtual setupAnim and then draws them, with a separate path for the young. The sheep also needs
 * prepareMobModel before render, because its head pitch is stored there.
 */
#include "client/renderer/model/QuadrupedModel.h"

#include "Renderer/MatrixStack.h"
#include "client/renderer/model/HumanoidModel.h"
#include "client/renderer/model/PartArray.h"
#include "world/entity/animal/Sheep.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kDegreesToRadians = 0.017453292f;

} // namespace

QuadrupedModel::QuadrupedModel(int legHeight, float inflate, int textureHeight)
    : head(0, 0, 64, textureHeight), body(28, 8, 64, textureHeight), leg0(0, 16, 64, textureHeight),
      leg1(0, 16, 64, textureHeight), leg2(0, 16, 64, textureHeight), leg3(0, 16, 64, textureHeight) {
    // Pivots rise with the legs so that the feet stay at y 24: legs of 12 hang from y 24 - 12 = 12
    // and the body's pivot is at 17 - 12 = 5.
    const auto l = static_cast<float>(legHeight);
    buildPart(head, *this, -4.0f, -4.0f, -8.0f, 8, 8, 8, inflate, 0.0f, 18.0f - l, -6.0f);
    buildPart(body, *this, -5.0f, -10.0f, -7.0f, 10, 16, 8, inflate, 0.0f, 17.0f - l, 2.0f);
    buildPart(leg0, *this, -2.0f, 0.0f, -2.0f, 4, legHeight, 4, inflate, -3.0f, 24.0f - l, 7.0f);
    buildPart(leg1, *this, -2.0f, 0.0f, -2.0f, 4, legHeight, 4, inflate, 3.0f, 24.0f - l, 7.0f);
    buildPart(leg2, *this, -2.0f, 0.0f, -2.0f, 4, legHeight, 4, inflate, -3.0f, 24.0f - l, -5.0f);
    buildPart(leg3, *this, -2.0f, 0.0f, -2.0f, 4, legHeight, 4, inflate, 3.0f, 24.0f - l, -5.0f);
}

// Leaves the part without boxes and with its old pivot and material, so the caller must add boxes
// and set a pivot if it differs.
void QuadrupedModel::_rebuild(ModelPart& part, int u, int v) {
    part.clear();
    part.setModel(this);
    part.texOffsX = u;
    part.texOffsY = v;
}

void QuadrupedModel::setupAnim(float t, float r, float, float yRot, float xRot, float) {
    // The body box is modelled upright, 16 along y; the quarter turn lays it along z.
    body.xRot = kPi / 2.0f;
    head.xRot = xRot * kDegreesToRadians;
    head.yRot = yRot * kDegreesToRadians;
    const float s = 1.4f * r * HumanoidModel::tableCos(0.6662f * t);
    // Diagonal legs swing together: leg0 is at x -3, z 7 and leg3 at x 3, z -5.
    leg0.xRot = leg3.xRot = s;
    leg1.xRot = leg2.xRot = -s;
}

void QuadrupedModel::render(Entity&, float t, float r, float b, float yRot, float xRot, float scale) {
    setupAnim(t, r, b, yRot, xRot, scale);
    if (!young) {
        for (ModelPart* part : {&head, &body, &leg0, &leg1, &leg2, &leg3}) {
            part->render(scale);
        }
        return;
    }
    {
        // The enclosing braces end this push before the next one, so the head's offset doesn't
        // reach the body and legs.
        zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
        world->translate(Vec3(0.0f, youngHeadY * scale, youngHeadZ * scale));
        head.render(scale);
    }
    zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
    world->scale(Vec3(0.5f, 0.5f, 0.5f));
    // Keeps the feet on the ground at half size: y 24 becomes (24 + 24) * 0.5 = 24.
    world->translate(Vec3(0.0f, 24.0f * scale, 0.0f));
    for (ModelPart* part : {&body, &leg0, &leg1, &leg2, &leg3}) {
        part->render(scale);
    }
}

CowModel::CowModel() : QuadrupedModel(12, 0.0f, 32) {
    _rebuild(head, 0, 0);
    head.addBox(-4.0f, -4.0f, -6.0f, 8, 8, 6, 0.0f);
    // A new offset affects only boxes added after it, so one part can use several texture areas.
    head.texOffsX = 22;
    head.texOffsY = 0;
    head.addBox(-5.0f, -5.0f, -4.0f, 1, 3, 1, 0.0f);
    head.addBox(4.0f, -5.0f, -4.0f, 1, 3, 1, 0.0f);
    head.x = 0.0f;
    head.y = 4.0f;
    head.z = -8.0f;
    _rebuild(body, 18, 4);
    body.addBox(-6.0f, -10.0f, -7.0f, 12, 18, 10, 0.0f);
    body.texOffsX = 52;
    body.texOffsY = 0;
    body.addBox(-2.0f, 2.0f, -8.0f, 4, 6, 1, 0.0f);
    body.x = 0.0f;
    body.y = 5.0f;
    body.z = 2.0f;
    leg0.x -= 1.0f;
    leg1.x += 1.0f;
    leg2.x -= 1.0f;
    leg3.x += 1.0f;
    leg2.z -= 1.0f;
    leg3.z -= 1.0f;
    youngHeadZ = 6.0f;
}

PigModel::PigModel(float inflate) : QuadrupedModel(6, inflate, 32) {
    head.texOffsX = 16;
    head.texOffsY = 16;
    // The snout joins the base head box, whose front is at z -8, and covers z -9 to -8.
    head.addBox(-2.0f, 0.0f, -9.0f, 4, 3, 1, inflate);
    youngHeadY = 4.0f;
}

SheepModel::SheepModel(bool bodyModel) : QuadrupedModel(12, 0.0f, 64) {
    _rebuild(body, 28, bodyModel ? 8 : 40);
    body.addBox(-4.0f, -10.0f, -7.0f, 8, 16, 6, bodyModel ? 0.0f : 1.75f);
    body.x = 0.0f;
    body.y = 5.0f;
    body.z = 2.0f;
    _rebuild(head, 0, 0);
    head.addBox(-3.0f, -4.0f, -6.0f, 6, 6, 8, 0.0f);
    head.x = 0.0f;
    head.y = 6.0f;
    head.z = -8.0f;
    if (!bodyModel) {
        // These boxes are added to the head and legs built above, not put in their place.
        head.texOffsX = 0;
        head.texOffsY = 32;
        head.addBox(-3.0f, -4.0f, -4.0f, 6, 6, 6, 0.6f);
        for (ModelPart* leg : {&leg0, &leg1, &leg2, &leg3}) {
            leg->texOffsX = 0;
            leg->texOffsY = 48;
            leg->addBox(-2.0f, 0.0f, -2.0f, 4, 6, 4, 0.5f);
        }
    }
    for (ModelPart* part : {&head, &body, &leg0, &leg1, &leg2, &leg3}) {
        part->material = &entityChangeColorMaterial;
    }
}

// The counter runs down, so `a` is subtracted. The head dips over 40 to 36 and rises over 4 to 0:
// 38 at a = 0.5 gives 2.5 / 4 = 0.625, and 2 at a = 0.5 gives 1.5 / 4 = 0.375.
float SheepModel::headLowering(int32_t k, float a) {
    if (k <= 0) {
        return 0.0f;
    }
    if (k >= 4 && k <= 36) {
        return 1.0f;
    }
    const auto f = static_cast<float>(k);
    return k < 4 ? (f - a) / 4.0f : -(f - 40.0f - a) / 4.0f;
}

// Returns radians. While grazing the head nods around pi / 5; at counter 5 and a = 1, f is 0,
// which meets the constant pitch used from 4 down to 1.
float SheepModel::headPitch(int32_t k, float a, float pitchDegrees) {
    if (k >= 5 && k <= 36) {
        const float f = (static_cast<float>(k) - 4.0f - a) / 32.0f;
        return kPi / 5.0f + 0.21991149f * HumanoidModel::tableSin(f * 28.7f);
    }
    if (k <= 0) {
        return pitchDegrees * kDegreesToRadians;
    }
    return 0.62831855f;
}

void SheepModel::prepareMobModel(Mob& mob, float, float, float a) {
    // The type is checked before the cast; another mob counts as not eating.
    const int32_t k = mob.getEntityTypeId() == Sheep::kType ? static_cast<Sheep&>(mob).eatAnimationTick : 0;
    head.y = 6.0f + 9.0f * headLowering(k, a);
    headXRot = headPitch(k, a, mob.xRot);
}

void SheepModel::setupAnim(float t, float r, float b, float yRot, float xRot, float scale) {
    QuadrupedModel::setupAnim(t, r, b, yRot, xRot, scale);
    // Has to follow the base call, which writes head.xRot from the xRot argument.
    head.xRot = headXRot;
}
