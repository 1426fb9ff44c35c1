#pragma once

#include "client/renderer/model/Model.h"
#include "client/renderer/model/ModelPart.h"

// The iron golem on a 128 by 128 texture: head with nose, body, two long
// arms that swing with the walk, strike in an attack and hold out a flower,
// and two legs. Frame thread only.
class IronGolemModel : public Model {
public:
    IronGolemModel();

    void render(Entity& entity, float time, float speed, float bob, float yRot, float xRot,
                float scale) override;
    void setupAnim(float time, float speed, float bob, float yRot, float xRot, float scale) override;
    void prepareMobModel(Mob& mob, float time, float speed, float partialTicks) override;

    // A wave between -1 and 1 with period p.
    static float triangleWave(float x, float p);

    ModelPart head;
    ModelPart body;
    ModelPart rightArm;
    ModelPart leftArm;
    ModelPart leg1;
    ModelPart leg2;
};
