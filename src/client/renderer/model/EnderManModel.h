#pragma once

#include "client/renderer/model/HumanoidModel.h"

// The enderman: a humanoid with long thin limbs, a glowing head above a
// jaw, arms held out while it carries a tile and the head raised while it
// is creepy. Frame thread only.
class EnderManModel : public HumanoidModel {
public:
    EnderManModel();

    void render(Entity& entity, float time, float speed, float bob, float yRot, float xRot,
                float scale) override;
    void setupAnim(float time, float speed, float bob, float yRot, float xRot, float scale) override;

    bool carrying = false;
    bool creepy = false;
    ModelPart jaw;
};
