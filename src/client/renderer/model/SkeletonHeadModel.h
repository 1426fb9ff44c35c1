#pragma once

#include "client/renderer/model/Model.h"
#include "client/renderer/model/ModelPart.h"

// A mob head alone, as a placed skull: one 8-unit cube on a 64 by
// `textureHeight` texture.
class SkeletonHeadModel : public Model {
public:
    explicit SkeletonHeadModel(int textureHeight);

    // Angles in degrees.
    void setupAnim(float time, float speed, float bob, float yRot, float xRot, float scale) override;
    void render(Entity& entity, float time, float speed, float bob, float yRot, float xRot,
                float scale) override;
    // The head at 1/16 with the angles it has.
    void renderAll() override;

    ModelPart head;
};
