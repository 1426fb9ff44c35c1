#pragma once

#include "client/renderer/model/Model.h"
#include "client/renderer/model/ModelPart.h"

#include <array>

// The magma cube: eight slices around a core, spread apart by the squish.
// Frame thread only.
class LavaSlimeModel : public Model {
public:
    LavaSlimeModel();

    void render(Entity& entity, float time, float speed, float bob, float yRot, float xRot,
                float scale) override;
    void prepareMobModel(Mob& mob, float time, float speed, float partialTicks) override;

    std::array<ModelPart, 8> slices;
    ModelPart core;
};
