#pragma once

#include "client/renderer/model/Model.h"
#include "client/renderer/model/ModelPart.h"

#include <array>

// The minecart: an open box of five boards on a 64 by 32 texture. Frame
// thread only.
class MinecartModel : public Model {
public:
    MinecartModel();

    void render(Entity& entity, float time, float speed, float bob, float yRot, float xRot,
                float scale) override;

    std::array<ModelPart, 5> boards;
};
