#pragma once

#include "client/renderer/model/Model.h"
#include "client/renderer/model/ModelPart.h"

// The bat on a 64 by 64 texture: head with ears, body with wings and wing
// tips, posed hanging head down while it rests (bit 0 of its synchronised
// byte 16) or flapping while it flies. Frame thread only.
class BatModel : public Model {
public:
    BatModel();

    void render(Entity& entity, float time, float speed, float bob, float yRot, float xRot,
                float scale) override;

    ModelPart head;
    ModelPart body;
    ModelPart rightWing;
    ModelPart leftWing;
    ModelPart rightWingTip;
    ModelPart leftWingTip;
    ModelPart rightEar;
    ModelPart leftEar;
};
