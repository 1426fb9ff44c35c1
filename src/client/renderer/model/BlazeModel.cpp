/*
 * Builds a head and twelve identical rods, then places the rods afresh for each render from the
 * bob value. The rods are built at the origin and get their positions only in setupAnim, which
 * therefore has to run before they are drawn.
 */
#include "client/renderer/model/BlazeModel.h"

#include "client/renderer/model/HumanoidModel.h"
#include "client/renderer/model/PartArray.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kDegreesToRadians = 0.017453292f;

} // namespace

BlazeModel::BlazeModel() : rods(defaultParts<12>()), head(0, 0, 64, 32) {
    for (ModelPart& rod : rods) {
        rod = ModelPart(0, 16, 64, 32);
        buildPart(rod, *this, 0.0f, 0.0f, 0.0f, 2, 8, 2, 0.0f, 0.0f, 0.0f, 0.0f);
    }
    buildPart(head, *this, -4.0f, -4.0f, -4.0f, 8, 8, 8, 0.0f, 0.0f, 0.0f, 0.0f);
}

void BlazeModel::setupAnim(float, float, float b, float yRot, float xRot, float) {
    head.yRot = yRot * kDegreesToRadians;
    head.xRot = xRot * kDegreesToRadians;
    // Puts a rod on a circle around the y axis at angle phi, in radians.
    auto place = [](ModelPart& rod, float y, float radius, float phi) {
        rod.y = y;
        rod.x = HumanoidModel::tableCos(phi) * radius;
        rod.z = HumanoidModel::tableSin(phi) * radius;
    };
    // Outer ring, radius 9 and y from -3 to -1. The rods are a quarter turn apart, and the ring
    // completes a turn every 20 units of b.
    for (int i = 0; i < 4; ++i) {
        const auto f = static_cast<float>(i);
        place(rods[static_cast<size_t>(i)], HumanoidModel::tableCos(b * 0.25f + f * 0.5f) - 2.0f, 9.0f,
              -0.1f * kPi * b + f * kPi / 2.0f);
    }
    // Middle ring, radius 7 and y from 1 to 3, turning the opposite way to the other two.
    for (int i = 4; i < 8; ++i) {
        const auto f = static_cast<float>(i);
        place(rods[static_cast<size_t>(i)], HumanoidModel::tableCos(b * 0.25f + f * 0.5f) + 2.0f, 7.0f,
              0.03f * kPi * b + kPi / 4.0f + (f - 4.0f) * kPi / 2.0f);
    }
    // Inner ring, radius 5 and y from 10 to 12. Subtracting 8 restarts the spacing at zero for its
    // first rod.
    for (int i = 8; i < 12; ++i) {
        const auto f = static_cast<float>(i);
        place(rods[static_cast<size_t>(i)],
              HumanoidModel::tableCos(b * 0.5f + 6.0f + 0.75f * (f - 8.0f)) + 11.0f, 5.0f,
              0.15f * kPi - 0.05f * kPi * b + (f - 8.0f) * kPi / 2.0f);
    }
}

void BlazeModel::render(Entity&, float t, float r, float b, float yRot, float xRot, float scale) {
    setupAnim(t, r, b, yRot, xRot, scale);
    head.render(scale);
    for (ModelPart& rod : rods) {
        rod.render(scale);
    }
}
