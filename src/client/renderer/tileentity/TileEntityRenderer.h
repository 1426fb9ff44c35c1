#pragma once

#include "client/renderer/entity/EntityShaderManager.h"

#include <string>

class Level;
class MaterialPtr;
class Model;
class TileEntity;
class TileEntityRenderDispatcher;
class TileSource;
struct Vec3;

// Draws one kind of tile entity (a chest, a sign, ...); registered with the
// dispatcher under its renderer id. Frame thread only.
class TileEntityRenderer : public EntityShaderManager {
public:
    ~TileEntityRenderer() override = default;

    // `position` is the tile's corner relative to the camera offset; an
    // empty `material` keeps the model's own, an empty `textureOverride`
    // the renderer's texture.
    virtual void render(TileSource& region, TileEntity& tileEntity, const Vec3& position, float partialTicks,
                        const MaterialPtr& material, const std::string& textureOverride) = 0;
    virtual void onNewLevel(Level* level) { (void)level; }

    // Binds the override (or the default texture) to unit 0 and draws the
    // whole model, with `material` in place of the model's own when it
    // holds one.
    void renderModel(Model& model, const std::string& defaultTexture, const MaterialPtr& material,
                     const std::string& textureOverride);
    // Binds through the dispatcher's texture manager, when it has one.
    void bindTexture(const std::string& name);

    TileEntityRenderDispatcher* dispatcher = nullptr;
};
