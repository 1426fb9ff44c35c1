#pragma once

#include "client/renderer/model/Model.h"
#include "client/renderer/model/ModelPart.h"

// The creeper: head, body and four short legs; the charged one draws every
// part with "charged_creeper". Frame thread only.
class CreeperModel : public Model {
public:
    CreeperModel(float inflate, bool charged);

    void render(Entity& entity, float time, float speed, float bob, float yRot, float xRot,
                float scale) override;
    void setupAnim(float time, float speed, float bob, float yRot, float xRot, float scale) override;

    MaterialPtr chargedCreeperMaterial;
    ModelPart head;
    ModelPart body;
    ModelPart leg0;
    ModelPart leg1;
    ModelPart leg2;
    ModelPart leg3;
};
