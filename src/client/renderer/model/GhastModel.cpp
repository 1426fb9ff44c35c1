/*
 * Builds a cubic body with nine tentacles of varied length in three staggered rows, and sways them
 * from the bob value before each draw.
 */
#include "client/renderer/model/GhastModel.h"

#include "client/renderer/model/HumanoidModel.h"
#include "client/renderer/model/PartArray.h"
#include "util/Random.h"

GhastModel::GhastModel() : body(0, 0, 64, 32), tentacles(defaultParts<9>()) {
    buildPart(body, *this, -8.0f, -8.0f, -8.0f, 16, 16, 16, 0.0f, 0.0f, 8.0f, 0.0f);
    Random random(kLengthSeed);
    for (size_t i = 0; i < tentacles.size(); ++i) {
        ModelPart& t = tentacles[i];
        t = ModelPart(0, 0, 64, 32);
        // Lengths run from 8 to 14. They are drawn in tentacle order from one seeded generator, so
        // an extra draw or a changed order would alter the shape.
        const auto length = static_cast<int>(random._genRandInt32() % 7u + 8u);
        const auto column = static_cast<float>(i % 3);
        const auto row = static_cast<float>(i / 3);
        // The middle row shifts by half a column: x is -3.75, 1.25, 6.25 in the outer rows and
        // -6.25, -1.25, 3.75 in the middle.
        const float x = (column - 0.5f * static_cast<float>((i / 3) % 2) - 0.75f) * 5.0f;
        buildPart(t, *this, -1.0f, 0.0f, -1.0f, 2, length, 2, 0.0f, x, 15.0f, (row - 1.0f) * 5.0f);
    }
}

void GhastModel::setupAnim(float, float, float b, float, float, float) {
    for (size_t i = 0; i < tentacles.size(); ++i) {
        // Each tentacle runs one radian ahead of the previous one and stays between 0.2 and 0.6.
        tentacles[i].xRot = 0.2f * HumanoidModel::tableSin(b * 0.3f + static_cast<float>(i)) + 0.4f;
    }
}

void GhastModel::render(Entity&, float t, float r, float b, float yRot, float xRot, float scale) {
    setupAnim(t, r, b, yRot, xRot, scale);
    body.render(scale);
    for (ModelPart& part : tentacles) {
        part.render(scale);
    }
}
