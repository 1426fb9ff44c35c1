#pragma once

#include "client/renderer/model/Model.h"
#include "client/renderer/model/ModelPart.h"

#include <array>

// The ghast: a body and nine tentacles whose lengths come from a fixed
// seed, so every ghast model has the same ones. Frame thread only.
class GhastModel : public Model {
public:
    static constexpr uint32_t kLengthSeed = 1660;

    GhastModel();

    void render(Entity& entity, float time, float speed, float bob, float yRot, float xRot,
                float scale) override;
    void setupAnim(float time, float speed, float bob, float yRot, float xRot, float scale) override;

    ModelPart body;
    std::array<ModelPart, 9> tentacles;
};
