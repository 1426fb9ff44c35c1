#pragma once

#include "client/renderer/model/Model.h"
#include "client/renderer/model/ModelPart.h"

// The wolf on "entity_change_color" (the collar): head, mane, body, four
// legs and a tail that wags unless the wolf is angry; sitting, shaking and
// the begging tilt come from the wolf. Frame thread only.
class WolfModel : public Model {
public:
    WolfModel();

    void render(Entity& entity, float time, float speed, float bob, float yRot, float xRot,
                float scale) override;
    void setupAnim(float time, float speed, float bob, float yRot, float xRot, float scale) override;
    void prepareMobModel(Mob& mob, float time, float speed, float partialTicks) override;

    ModelPart head;
    ModelPart mane;
    ModelPart body;
    ModelPart leg0;
    ModelPart leg1;
    ModelPart leg2;
    ModelPart leg3;
    ModelPart tail;
};
