#pragma once

#include "client/renderer/model/Model.h"
#include "client/renderer/model/ModelPart.h"

// The villager on a 64 by 64 texture: head with nose, robed body, folded
// arms and two legs. Frame thread only.
class VillagerModel : public Model {
public:
    VillagerModel();

    void render(Entity& entity, float time, float speed, float bob, float yRot, float xRot,
                float scale) override;
    void setupAnim(float time, float speed, float bob, float yRot, float xRot, float scale) override;

    ModelPart head;
    ModelPart nose;
    ModelPart body;
    ModelPart arms;
    ModelPart rightLeg;
    ModelPart leftLeg;
};
