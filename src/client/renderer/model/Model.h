#pragma once

#include "Core/Platform/AppPlatformListener.h"
#include "client/renderer/renderer/MaterialPtr.h"

#include <vector>

class Entity;
class Mob;
class ModelPart;
class RenderMaterialGroup;

// The base of every box model: the materials its parts draw with, the list
// of its parts, and the per-draw flags the renderers write (attack
// progress, young, riding). Every part's mesh is freed on suspension and
// compiled again at its next draw. Frame thread only.
class Model : public AppPlatformListener {
public:
    // The group the entity materials come from.
    static RenderMaterialGroup& materialGroup();

    Model();
    // Deletes the parts still in the list.
    ~Model() override;

    void onAppSuspended() override { clearMeshes(); }

    virtual void clearMeshes();
    // Forwards to renderAll.
    virtual void render(Entity& entity, float time, float speed, float bob, float yRot, float xRot,
                        float scale);
    virtual void renderAll() {}
    virtual void setupAnim(float time, float speed, float bob, float yRot, float xRot, float scale);
    virtual void prepareMobModel(Mob& mob, float time, float speed, float partialTicks);

    // At or below -9990: no attack pose.
    float attackTime = 0.0f;
    bool young = true;
    bool riding = false;

    MaterialPtr entityMaterial;
    MaterialPtr entityAlphatestMaterial;
    MaterialPtr entityAlphablendMaterial;
    MaterialPtr entityStaticMaterial;
    MaterialPtr entityEmissiveMaterial;
    MaterialPtr entityEmissiveAlphaMaterial;
    MaterialPtr entityChangeColorMaterial;
    MaterialPtr entityGlintMaterial;
    MaterialPtr entityAlphatestGlintMaterial;
    // One of the nine above: the material of every part without its own.
    MaterialPtr* activeMaterial = &entityMaterial;

    // Every part registered through ModelPart::setModel; not owned while
    // the part is a member of its model.
    std::vector<ModelPart*> parts;
};
