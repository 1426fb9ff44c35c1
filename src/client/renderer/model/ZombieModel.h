#pragma once

#include "client/renderer/model/HumanoidModel.h"

// The zombie: a humanoid that holds its arms out in front unless it holds
// something. Frame thread only.
class ZombieModel : public HumanoidModel {
public:
    explicit ZombieModel(float inflate);

    void setupAnim(float time, float speed, float bob, float yRot, float xRot, float scale) override;
};

// The skeleton: a zombie with thin limbs, posed with the bow; the body is
// alpha-tested.
class SkeletonModel : public ZombieModel {
public:
    explicit SkeletonModel(float inflate);

    void setupAnim(float time, float speed, float bob, float yRot, float xRot, float scale) override;
};
