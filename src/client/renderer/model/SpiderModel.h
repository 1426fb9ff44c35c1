#pragma once

#include "client/renderer/model/Model.h"
#include "client/renderer/model/ModelPart.h"

#include <array>

// The spider and cave spider: a glowing head, neck, body and eight legs
// that step in four pairs. Frame thread only.
class SpiderModel : public Model {
public:
    SpiderModel();

    void render(Entity& entity, float time, float speed, float bob, float yRot, float xRot,
                float scale) override;
    void setupAnim(float time, float speed, float bob, float yRot, float xRot, float scale) override;

    ModelPart head;
    ModelPart neck;
    ModelPart body;
    std::array<ModelPart, 8> legs;
};
