/*
 * Builds a creeper whose boxes can all be inflated by one amount, and optionally makes the charged
 * material the active one for the model. Each render first poses the head and the four legs, then
 * draws the six parts.
 */
#include "client/renderer/model/CreeperModel.h"

#include "client/renderer/model/HumanoidModel.h"
#include "client/renderer/model/PartArray.h"
#include "client/renderer/renderer/RenderMaterialGroup.h"

namespace {

constexpr float kDegreesToRadians = 0.017453292f;

} // namespace

CreeperModel::CreeperModel(float g, bool charged)
    : chargedCreeperMaterial(RenderMaterialGroup::graphicsMode, "charged_creeper"), head(0, 0, 64, 32),
      body(16, 16, 64, 32), leg0(0, 16, 64, 32), leg1(0, 16, 64, 32), leg2(0, 16, 64, 32),
      leg3(0, 16, 64, 32) {
    buildPart(head, *this, -4.0f, -8.0f, -4.0f, 8, 8, 8, g, 0.0f, 6.0f, 0.0f);
    buildPart(body, *this, -4.0f, 0.0f, -2.0f, 8, 12, 4, g, 0.0f, 6.0f, 0.0f);
    // The legs pivot at their tops, y 18, and reach down 6 to y 24.
    buildPart(leg0, *this, -2.0f, 0.0f, -2.0f, 4, 6, 4, g, -2.0f, 18.0f, 4.0f);
    buildPart(leg1, *this, -2.0f, 0.0f, -2.0f, 4, 6, 4, g, 2.0f, 18.0f, 4.0f);
    buildPart(leg2, *this, -2.0f, 0.0f, -2.0f, 4, 6, 4, g, -2.0f, 18.0f, -4.0f);
    buildPart(leg3, *this, -2.0f, 0.0f, -2.0f, 4, 6, 4, g, 2.0f, 18.0f, -4.0f);
    if (charged) {
        // Points at this object's own member, so a memberwise copy would refer to the source's
        // material.
        activeMaterial = &chargedCreeperMaterial;
    }
}

void CreeperModel::setupAnim(float t, float r, float, float yRot, float xRot, float) {
    head.yRot = yRot * kDegreesToRadians;
    head.xRot = xRot * kDegreesToRadians;
    const float a = HumanoidModel::tableCos(t * 0.6662f) * 1.4f * r;
    // Diagonal legs move together: leg0 at (-2, 4) with leg3 at (2, -4). For t = 0 and r = 1 they
    // turn 1.4 radians and the other pair -1.4.
    leg0.xRot = leg3.xRot = a;
    leg1.xRot = leg2.xRot = -a;
}

void CreeperModel::render(Entity&, float t, float r, float b, float yRot, float xRot, float scale) {
    setupAnim(t, r, b, yRot, xRot, scale);
    for (ModelPart* part : {&head, &body, &leg0, &leg1, &leg2, &leg3}) {
        part->render(scale);
    }
}
