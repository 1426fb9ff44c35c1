#pragma once

#include "client/renderer/model/HumanoidModel.h"

// A humanoid with a villager's head, nose and robe over the 64 by 64
// texture and the zombie's raised arms; the hat stays hidden and the body
// is alpha-tested. Frame thread only.
class VillagerZombieModel : public HumanoidModel {
public:
    VillagerZombieModel();

    void setupAnim(float time, float speed, float bob, float yRot, float xRot, float scale) override;
};
