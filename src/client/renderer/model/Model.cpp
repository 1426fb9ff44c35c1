/*
 * Holds what box models share: material handles, the part list and default hooks. Parts enter and
 * leave the list through ModelPart::setModel, and clearMeshes walks it to drop their meshes. The
 * base render only forwards to renderAll, so a model overrides one of the two to draw.
 */
#include "client/renderer/model/Model.h"

#include "client/renderer/model/ModelPart.h"
#include "client/renderer/renderer/RenderMaterialGroup.h"

RenderMaterialGroup& Model::materialGroup() {
    return RenderMaterialGroup::common;
}

Model::Model()
    : entityMaterial(materialGroup(), "entity"), entityAlphatestMaterial(materialGroup(), "entity_alphatest"),
      entityAlphablendMaterial(materialGroup(), "entity_alphablend"),
      entityStaticMaterial(materialGroup(), "entity_static"),
      entityEmissiveMaterial(materialGroup(), "entity_emissive"),
      entityEmissiveAlphaMaterial(materialGroup(), "entity_emissive_alpha"),
      entityChangeColorMaterial(materialGroup(), "entity_change_color"),
      entityGlintMaterial(materialGroup(), "entity_glint"),
      entityAlphatestGlintMaterial(materialGroup(), "entity_alphatest_glint") {}

Model::~Model() {
    // Parts that are members of the model left the list when they went.
    while (!parts.empty()) {
        ModelPart* part = parts.back();
        // Erases the part from the list, which is what lets the loop end. Parts still listed here
        // must be heap allocated.
        part->setModel(nullptr);
        delete part;
    }
}

void Model::clearMeshes() {
    for (ModelPart* part : parts) {
        part->resetMesh();
    }
}

void Model::render(Entity&, float, float, float, float, float, float) {
    renderAll();
}

void Model::setupAnim(float, float, float, float, float, float) {}

void Model::prepareMobModel(Mob&, float, float, float) {}
