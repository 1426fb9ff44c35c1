/*
 * Lines up seven boxes nose to tail and sways them with one travelling wave, while three outer
 * layers copy the motion of chosen segments. The constructor derives the spacing from the size
 * table, and the layers reuse the resulting z values. Each render poses the segments first, then
 * the layers, then draws both.
 */
#include "client/renderer/model/SilverfishModel.h"

#include "client/renderer/model/HumanoidModel.h"
#include "client/renderer/model/PartArray.h"

#include <cstdlib>

namespace {

constexpr float kPi = 3.1415927f;
// Width, height and depth of each segment; the same row of kTexture holds its offset.
constexpr int kSizes[7][3] = {{3, 2, 2}, {4, 3, 2}, {6, 4, 3}, {3, 3, 3}, {2, 2, 3}, {2, 1, 2}, {1, 1, 2}};
constexpr int kTexture[7][2] = {{0, 0}, {0, 4}, {0, 9}, {0, 16}, {0, 22}, {11, 0}, {13, 4}};

} // namespace

SilverfishModel::SilverfishModel() : segments(defaultParts<7>()), layers(defaultParts<3>()) {
    float z = -3.5f;
    for (size_t i = 0; i < segments.size(); ++i) {
        const int w = kSizes[i][0];
        const int h = kSizes[i][1];
        const int d = kSizes[i][2];
        segmentZ[i] = z;
        segments[i] = ModelPart(kTexture[i][0], kTexture[i][1], 64, 32);
        buildPart(segments[i], *this, static_cast<float>(w) * -0.5f, 0.0f, static_cast<float>(d) * -0.5f, w,
                  h, d, 0.0f, 0.0f, static_cast<float>(24 - h), z);
        // Half of both depths makes neighbours touch: from -3.5, depths 2 and 2 give -1.5, then 2
        // and 3 give 1.0. The y pivot 24 - h rests every segment on y 24.
        if (i + 1 < segments.size()) {
            z += static_cast<float>(d + kSizes[i + 1][2]) * 0.5f;
        }
    }
    layers[0] = ModelPart(20, 0, 64, 32);
    buildPart(layers[0], *this, -5.0f, 0.0f, -1.5f, 10, 8, 3, 0.0f, 0.0f, 16.0f, segmentZ[2]);
    layers[1] = ModelPart(20, 11, 64, 32);
    buildPart(layers[1], *this, -3.0f, 0.0f, -1.5f, 6, 4, 3, 0.0f, 0.0f, 20.0f, segmentZ[4]);
    layers[2] = ModelPart(20, 18, 64, 32);
    buildPart(layers[2], *this, -3.0f, 0.0f, -1.5f, 6, 5, 2, 0.0f, 0.0f, 19.0f, segmentZ[1]);
    for (ModelPart& layer : layers) {
        layer.material = &entityAlphatestMaterial;
    }
}

void SilverfishModel::setupAnim(float, float, float b, float, float, float) {
    for (size_t i = 0; i < segments.size(); ++i) {
        const float a = b * 0.9f + static_cast<float>(i) * 0.15f * kPi;
        // Distance from segment 2, which therefore turns but never shifts sideways. The yaw
        // reaches 9 degrees there and 9 * (1 + 4) = 45 at segment 6.
        const auto k = static_cast<float>(std::abs(static_cast<int>(i) - 2));
        segments[i].yRot = HumanoidModel::tableCos(a) * kPi * 0.05f * (1.0f + k);
        segments[i].x = HumanoidModel::tableSin(a) * kPi * 0.2f * k;
    }
    // Needs no x copy, as segment 2 keeps x at 0.
    layers[0].yRot = segments[2].yRot;
    layers[1].yRot = segments[4].yRot;
    layers[1].x = segments[4].x;
    layers[2].yRot = segments[1].yRot;
    layers[2].x = segments[1].x;
}

void SilverfishModel::render(Entity&, float t, float r, float b, float yRot, float xRot, float scale) {
    setupAnim(t, r, b, yRot, xRot, scale);
    for (ModelPart& segment : segments) {
        segment.render(scale);
    }
    for (ModelPart& layer : layers) {
        layer.render(scale);
    }
}
