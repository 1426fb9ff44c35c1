/*
 * Builds a spider whose eight legs are stored as right and left neighbours, and walks them by
 * adding a swing and a lift to fixed rest angles. The four pairs use phases a quarter turn apart,
 * and the speed scales the motion, so at speed 0 the legs return to their rest pose. Render poses
 * first and then draws.
 */
#include "client/renderer/model/SpiderModel.h"

#include "client/renderer/model/HumanoidModel.h"
#include "client/renderer/model/PartArray.h"

#include <cmath>

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kDegreesToRadians = 0.017453292f;

} // namespace

SpiderModel::SpiderModel()
    : head(32, 4, 64, 32), neck(0, 0, 64, 32), body(0, 12, 64, 32), legs(defaultParts<8>()) {
    buildPart(head, *this, -4.0f, -4.0f, -8.0f, 8, 8, 8, 0.0f, 0.0f, 15.0f, -3.0f);
    head.material = &entityEmissiveMaterial;
    buildPart(neck, *this, -3.0f, -3.0f, -3.0f, 6, 6, 6, 0.0f, 0.0f, 15.0f, 0.0f);
    buildPart(body, *this, -5.0f, -4.0f, -6.0f, 10, 8, 12, 0.0f, 0.0f, 15.0f, 9.0f);
    for (size_t i = 0; i < legs.size(); ++i) {
        legs[i] = ModelPart(18, 0, 64, 32);
        // Even legs are on the right with a box from -15 to 1, odd ones on the left from -1 to 15.
        // Pair i / 2 sets z: 2, 1, 0, -1.
        const bool right = i % 2 == 0;
        buildPart(legs[i], *this, right ? -15.0f : -1.0f, -1.0f, -1.0f, 16, 2, 2, 0.0f, right ? -4.0f : 4.0f,
                  15.0f, 2.0f - static_cast<float>(i / 2));
    }
}

void SpiderModel::setupAnim(float time, float speed, float, float yRot, float xRot, float) {
    head.yRot = yRot * kDegreesToRadians;
    head.xRot = xRot * kDegreesToRadians;
    const float t = time * 1.3324f;
    float y[4];
    float z[4];
    for (int k = 0; k < 4; ++k) {
        const float q = static_cast<float>(k) * kPi / 2.0f;
        y[k] = -(HumanoidModel::tableCos(t * 2.0f + q) * 0.4f * speed);
        // The absolute value halves the sine's period, which matches the doubled angle of the
        // swing, so lift and swing repeat together.
        z[k] = std::fabs(HumanoidModel::tableSin(t + q) * 0.4f) * speed;
    }
    const float e = 0.58119464f;
    // Left entries negate the right ones to mirror the pair. The second pair takes phase 2 and the
    // third phase 1, and rolls must keep this same order.
    const float yaws[8] = {y[0] + kPi / 4.0f, -kPi / 4.0f - y[0], y[2] + kPi / 8.0f, -kPi / 8.0f - y[2],
                           y[1] - kPi / 8.0f, kPi / 8.0f - y[1],  y[3] - kPi / 4.0f, kPi / 4.0f - y[3]};
    const float rolls[8] = {z[0] - kPi / 4.0f, kPi / 4.0f - z[0], z[2] - e,          e - z[2],
                            z[1] - e,          e - z[1],          z[3] - kPi / 4.0f, kPi / 4.0f - z[3]};
    for (size_t i = 0; i < legs.size(); ++i) {
        legs[i].yRot = yaws[i];
        legs[i].zRot = rolls[i];
    }
}

void SpiderModel::render(Entity&, float t, float r, float b, float yRot, float xRot, float scale) {
    setupAnim(t, r, b, yRot, xRot, scale);
    head.render(scale);
    neck.render(scale);
    body.render(scale);
    for (ModelPart& leg : legs) {
        leg.render(scale);
    }
}
