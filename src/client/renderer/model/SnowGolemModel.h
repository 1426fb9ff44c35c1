#pragma once

#include "client/renderer/model/Model.h"
#include "client/renderer/model/ModelPart.h"

// The snow golem on a 64 by 64 texture: two snow balls, a head and two
// stick arms that turn with a quarter of the head's yaw. Frame thread only.
class SnowGolemModel : public Model {
public:
    SnowGolemModel();

    void render(Entity& entity, float time, float speed, float bob, float yRot, float xRot,
                float scale) override;
    void setupAnim(float time, float speed, float bob, float yRot, float xRot, float scale) override;

    ModelPart upperBody;
    ModelPart lowerBody;
    ModelPart head;
    ModelPart arm1;
    ModelPart arm2;
};
