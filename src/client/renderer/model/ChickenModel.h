#pragma once

#include "client/renderer/model/Model.h"
#include "client/renderer/model/ModelPart.h"

// The chicken: head with bill and chin, body, legs and the two wings,
// whose flap arrives as the bob. Frame thread only.
class ChickenModel : public Model {
public:
    ChickenModel();

    void render(Entity& entity, float time, float speed, float bob, float yRot, float xRot,
                float scale) override;
    void setupAnim(float time, float speed, float bob, float yRot, float xRot, float scale) override;

    ModelPart head;
    ModelPart bill;
    ModelPart chin;
    ModelPart body;
    ModelPart rightLeg;
    ModelPart leftLeg;
    ModelPart rightWing;
    ModelPart leftWing;
};
