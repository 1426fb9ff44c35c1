#pragma once

#include "client/renderer/model/Model.h"
#include "client/renderer/model/ModelPart.h"

#include <array>

// The silverfish: seven body segments swaying like a wave and three
// alpha-tested outer layers riding on them. Frame thread only.
class SilverfishModel : public Model {
public:
    SilverfishModel();

    void render(Entity& entity, float time, float speed, float bob, float yRot, float xRot,
                float scale) override;
    void setupAnim(float time, float speed, float bob, float yRot, float xRot, float scale) override;

    std::array<ModelPart, 7> segments;
    std::array<ModelPart, 3> layers;
    // Each segment's pivot z.
    std::array<float, 7> segmentZ{};
};
