#pragma once

#include "client/renderer/model/Model.h"
#include "client/renderer/model/ModelPart.h"
#include "Renderer/Matrix.h"

#include <array>

// The squid: a body and eight tentacles in a ring, all swung by the
// tentacle angle that arrives as the bob. Out of water it is lifted along
// the world's y axis. Frame thread only.
class SquidModel : public Model {
public:
    SquidModel();

    void render(Entity& entity, float time, float speed, float bob, float yRot, float xRot,
                float scale) override;
    void setupAnim(float time, float speed, float bob, float yRot, float xRot, float scale) override;

    // T x top with T the lift out of water (0.2 young, else 0.4) along the
    // world's y axis.
    static zge::Matrix lift(const zge::Matrix& top, bool baby);

    ModelPart body;
    std::array<ModelPart, 8> tentacles;
};
