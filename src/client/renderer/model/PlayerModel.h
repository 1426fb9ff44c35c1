#pragma once

#include "client/renderer/model/HumanoidModel.h"

// The player's biped over the 64 by 64 skin: unmirrored left limbs with
// their own skin areas, the hat drawn, and the second skin layer (sleeves,
// pants, jacket) following its base parts; slim arms are 3 texels wide and
// pivot half a unit lower. The hat and the overlay parts are alpha-tested.
// Frame thread only.
class PlayerModel : public HumanoidModel {
public:
    PlayerModel(float inflate, bool slimArms);

    void setupAnim(float time, float speed, float bob, float yRot, float xRot, float scale) override;
    void render(Entity& entity, float time, float speed, float bob, float yRot, float xRot,
                float scale) override;
    // The skin picker's figure at scale 1 with fixed entity and frame
    // constants, over the texture the caller bound; `flag` is not used.
    void renderPreview(float time, bool flag);

    // The overlay parts copy the pivots and angles of their base parts.
    void copyOverlayPoses();

    const bool slimArms;
    ModelPart leftSleeve;
    ModelPart rightSleeve;
    ModelPart leftPants;
    ModelPart rightPants;
    ModelPart jacket;
};
