#pragma once

#include "client/renderer/model/Model.h"
#include "client/renderer/model/ModelPart.h"

#include <cstdint>

// The ocelot and cats: head with nose and ears, body, two tail pieces and
// four legs, posed sneaking, standing, sprinting or sitting. Frame thread
// only.
class OcelotModel : public Model {
public:
    enum State : int32_t {
        kSneaking = 0,
        kStanding = 1,
        kSprinting = 2,
        kSitting = 3
    };

    OcelotModel();

    void render(Entity& entity, float time, float speed, float bob, float yRot, float xRot,
                float scale) override;
    void setupAnim(float time, float speed, float bob, float yRot, float xRot, float scale) override;
    void prepareMobModel(Mob& mob, float time, float speed, float partialTicks) override;

    int32_t state = kStanding;
    ModelPart head;
    ModelPart body;
    ModelPart tail1;
    ModelPart tail2;
    ModelPart backLegL;
    ModelPart backLegR;
    ModelPart frontLegL;
    ModelPart frontLegR;
};
