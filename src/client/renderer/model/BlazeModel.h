#pragma once

#include "client/renderer/model/Model.h"
#include "client/renderer/model/ModelPart.h"

#include <array>

// The blaze: a head and twelve rods circling it in three rings. Frame
// thread only.
class BlazeModel : public Model {
public:
    BlazeModel();

    void render(Entity& entity, float time, float speed, float bob, float yRot, float xRot,
                float scale) override;
    void setupAnim(float time, float speed, float bob, float yRot, float xRot, float scale) override;

    std::array<ModelPart, 12> rods;
    ModelPart head;
};
