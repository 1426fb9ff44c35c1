/*
 * Builds either a slime's shell or its core, chosen by whether the texture row is above 0, and
 * draws the face with the core only.
 */
#include "client/renderer/model/SlimeModel.h"

#include "client/renderer/model/PartArray.h"

SlimeModel::SlimeModel(int r)
    : body(0, r, 64, 32), rightEye(32, 0, 64, 32), leftEye(32, 4, 64, 32), mouth(32, 8, 64, 32),
      inner(r > 0) {
    if (inner) {
        buildPart(body, *this, -3.0f, 17.0f, -3.0f, 6, 6, 6, 0.0f, 0.0f, 0.0f, 0.0f);
    } else {
        buildPart(body, *this, -4.0f, 16.0f, -4.0f, 8, 8, 8, 0.0f, 0.0f, 0.0f, 0.0f);
    }
    // The face starts at z -3.5, half a unit in front of the core at -3 and still inside the
    // shell's front at -4.
    buildPart(rightEye, *this, -3.25f, 18.0f, -3.5f, 2, 2, 2, 0.0f, 0.0f, 0.0f, 0.0f);
    buildPart(leftEye, *this, 1.25f, 18.0f, -3.5f, 2, 2, 2, 0.0f, 0.0f, 0.0f, 0.0f);
    buildPart(mouth, *this, 0.0f, 21.0f, -3.5f, 1, 1, 1, 0.0f, 0.0f, 0.0f, 0.0f);
}

void SlimeModel::render(Entity&, float t, float r, float b, float yRot, float xRot, float scale) {
    setupAnim(t, r, b, yRot, xRot, scale);
    body.render(scale);
    if (inner) {
        rightEye.render(scale);
        leftEye.render(scale);
        mouth.render(scale);
    }
}
