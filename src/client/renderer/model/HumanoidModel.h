#pragma once

#include "client/renderer/model/Model.h"
#include "client/renderer/model/ModelPart.h"

#include <limits>

// The biped: head, hat layer (never drawn unless a user clears its
// neverRender), body, two arms and two legs, with the walking, riding,
// item-use, attack, sneaking, idle and bow poses. Angles come from the
// shared sine table. Frame thread only.
class HumanoidModel : public Model {
public:
    static constexpr float kNothingHeld = std::numeric_limits<float>::max();

    // Every part 64 texels wide and textureHeight high.
    HumanoidModel(float inflate, float yOffset, int textureHeight);

    // Takes the item-use, bow and sneaking state from a mob, poses and
    // draws; a young model scales the head by 0.75 and the rest by 0.5.
    // The per-draw flags are reset at the end.
    void render(Entity& entity, float time, float speed, float bob, float yRot, float xRot,
                float scale) override;
    void setupAnim(float time, float speed, float bob, float yRot, float xRot, float scale) override;

    // sin and cos of the table; cos(x + pi) read half a turn on from cos(x).
    static float tableSin(float radians);
    static float tableCos(float radians);
    static float tableCosPlusPi(float radians);

    ModelPart head;
    ModelPart hat;
    ModelPart body;
    ModelPart rightArm;
    ModelPart leftArm;
    ModelPart rightLeg;
    ModelPart leftLeg;

    bool sneaking = false;
    bool bowAndArrow = false;
    float holdingLeftHand = kNothingHeld;
    float holdingRightHand = kNothingHeld;

protected:
    // The seven parts, young or not.
    void _renderParts(float scale);
};
