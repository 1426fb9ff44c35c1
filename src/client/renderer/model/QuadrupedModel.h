#pragma once

#include "client/renderer/model/Model.h"
#include "client/renderer/model/ModelPart.h"

// Four legs, a body and a head on a 64 wide texture: the base of the cow,
// pig and sheep. Young ones draw the head in front and the rest at half
// size. Frame thread only.
class QuadrupedModel : public Model {
public:
    QuadrupedModel(int legHeight, float inflate, int textureHeight);

    void render(Entity& entity, float time, float speed, float bob, float yRot, float xRot,
                float scale) override;
    void setupAnim(float time, float speed, float bob, float yRot, float xRot, float scale) override;

    ModelPart head;
    ModelPart body;
    ModelPart leg0;
    ModelPart leg1;
    ModelPart leg2;
    ModelPart leg3;
    // Where a young head is drawn, in model units.
    float youngHeadY = 8.0f;
    float youngHeadZ = 4.0f;
    // The sheep's head pitch.
    float headXRot = 0.0f;

protected:
    // Clears a part and takes it back with a new texture offset.
    void _rebuild(ModelPart& part, int u, int v);
};

// A cow: horns on the head, an udder on the body, the legs set wider.
class CowModel : public QuadrupedModel {
public:
    CowModel();
};

// A pig: a snout on the head. The saddle layer is one with inflate 0.5.
class PigModel : public QuadrupedModel {
public:
    explicit PigModel(float inflate);
};

// A sheep's sheared body (bodyModel) or its fleece, on "entity_change_color"
// for the wool colour; the head dips while it grazes.
class SheepModel : public QuadrupedModel {
public:
    explicit SheepModel(bool bodyModel);

    void prepareMobModel(Mob& mob, float time, float speed, float partialTicks) override;
    void setupAnim(float time, float speed, float bob, float yRot, float xRot, float scale) override;

    // The head's lowering (0 up, 1 down) and pitch for an eat counter at
    // partial tick a; `pitchDegrees` is the sheep's own pitch.
    static float headLowering(int32_t counter, float a);
    static float headPitch(int32_t counter, float a, float pitchDegrees);
};
