#pragma once

#include "client/renderer/model/Model.h"
#include "client/renderer/model/ModelPart.h"

// A slime's inner body with eyes and mouth (texture row 16) or its outer
// jelly (row 0), which never draws the face. Frame thread only.
class SlimeModel : public Model {
public:
    explicit SlimeModel(int textureRow);

    void render(Entity& entity, float time, float speed, float bob, float yRot, float xRot,
                float scale) override;

    ModelPart body;
    ModelPart rightEye;
    ModelPart leftEye;
    ModelPart mouth;
    const bool inner;
};
