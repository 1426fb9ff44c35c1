/*
 * Poses and draws a single head cube, either from the angles passed to render or, through
 * renderAll, with those already set.
 */
#include "client/renderer/model/SkeletonHeadModel.h"

namespace {

constexpr float kDegreesToRadians = 0.017453292f;

} // namespace

SkeletonHeadModel::SkeletonHeadModel(int textureHeight) : head(0, 0, 64, textureHeight) {
    head.setModel(this);
    // The box ends at y 0, so the head turns about the centre of its base.
    head.addBox(-4.0f, -8.0f, -4.0f, 8, 8, 8, 0.0f);
}

void SkeletonHeadModel::setupAnim(float, float, float, float yRot, float xRot, float) {
    head.yRot = yRot * kDegreesToRadians;
    head.xRot = xRot * kDegreesToRadians;
}

void SkeletonHeadModel::render(Entity&, float time, float speed, float bob, float yRot, float xRot,
                               float scale) {
    setupAnim(time, speed, bob, yRot, xRot, scale);
    head.render(scale);
}

void SkeletonHeadModel::renderAll() {
    head.render(0.0625f);
}
