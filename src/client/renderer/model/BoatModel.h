#pragma once

#include "client/renderer/model/Model.h"
#include "client/renderer/model/ModelPart.h"

#include <array>

class Boat;

// The boat on a 128 by 32 texture: five hull boards and two paddles that
// row from the boat's paddle phases. Frame thread only.
class BoatModel : public Model {
public:
    BoatModel();

    // `time` is the partial tick.
    void render(Entity& entity, float time, float speed, float bob, float yRot, float xRot,
                float scale) override;

    // Poses paddle i (0 or 1) for the boat at partial tick a.
    void posePaddle(const Boat& boat, int i, float a);

    std::array<ModelPart, 5> hull;
    std::array<ModelPart, 2> paddles;
};
