/*
 * Gives the tile entity renderers their shared drawing step: bind a texture through the
 * dispatcher, then draw a model, with a borrowed material if one is given.
 */
#include "client/renderer/tileentity/TileEntityRenderer.h"

#include "client/renderer/model/Model.h"
#include "client/renderer/texture/TextureManager.h"
#include "client/renderer/tileentity/TileEntityRenderDispatcher.h"

void TileEntityRenderer::bindTexture(const std::string& name) {
    if (dispatcher != nullptr && dispatcher->textures != nullptr) {
        dispatcher->textures->bindTexture(name, 0);
    }
}

void TileEntityRenderer::renderModel(Model& model, const std::string& defaultTexture,
                                     const MaterialPtr& material, const std::string& textureOverride) {
    bindTexture(textureOverride.empty() ? defaultTexture : textureOverride);
    if (material.get() == nullptr) {
        model.renderAll();
        return;
    }
    // The model outlives this call but the material belongs to the caller, so the previous pointer
    // is put back after drawing; otherwise the model would keep pointing at a material that may be
    // gone.
    MaterialPtr* own = model.activeMaterial;
    // The parts only read the material they are pointed at.
    model.activeMaterial = const_cast<MaterialPtr*>(&material);
    model.renderAll();
    model.activeMaterial = own;
}
