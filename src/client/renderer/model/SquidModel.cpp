/*
 * Sets tentacles in a ring under a body and swings them all by one angle. Their yaw is fixed in
 * the constructor, since setupAnim changes only the pitch. Render poses the parts, then adjusts
 * the world matrix for young or stranded squids before drawing.
 */
#include "client/renderer/model/SquidModel.h"

#include "Renderer/MatrixStack.h"
#include "client/renderer/model/PartArray.h"
#include "world/entity/Mob.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

} // namespace

SquidModel::SquidModel() : body(0, 0, 64, 32), tentacles(defaultParts<8>()) {
    buildPart(body, *this, -6.0f, -8.0f, -6.0f, 12, 16, 12, 0.0f, 0.0f, 24.0f, 0.0f);
    for (size_t i = 0; i < tentacles.size(); ++i) {
        ModelPart& t = tentacles[i];
        t = ModelPart(48, 0, 64, 32);
        const double theta = static_cast<double>(i) * kPi * 2.0 / 8.0;
        buildPart(t, *this, -1.0f, 0.0f, -1.0f, 2, 18, 2, 0.0f, static_cast<float>(std::cos(theta) * 5.0),
                  31.0f, static_cast<float>(std::sin(theta) * 5.0));
        // The yaw follows the place on the ring: tentacle 0 at x 5, z 0 gets pi / 2, and tentacle
        // 2 at x 0, z 5 gets 0.
        t.yRot = static_cast<float>(kPi / 2.0 - theta);
    }
}

zge::Matrix SquidModel::lift(const zge::Matrix& top, bool baby) {
    zge::Matrix t;
    t.translate(Vec3(0.0f, baby ? 0.2f : 0.4f, 0.0f));
    return t * top;
}

void SquidModel::setupAnim(float, float, float b, float, float, float) {
    for (ModelPart& t : tentacles) {
        t.xRot = b;
    }
}

void SquidModel::render(Entity& entity, float t, float r, float b, float yRot, float xRot, float scale) {
    setupAnim(t, r, b, yRot, xRot, scale);
    zge::MatrixStack::Ref world = zge::worldMatrixStack.push();
    const bool baby = entity.isMob() && static_cast<Mob&>(entity).isBaby();
    if (baby) {
        // Comes before the scale, so the 0.75 isn't halved. The lift below multiplies from the
        // left and isn't halved either.
        world->translate(Vec3(0.0f, 0.75f, 0.0f));
        world->scale(Vec3(0.5f, 0.5f, 0.5f));
    }
    if (!entity.isInWater()) {
        *world = lift(*world, baby);
    }
    body.render(scale);
    for (ModelPart& part : tentacles) {
        part.render(scale);
    }
}
