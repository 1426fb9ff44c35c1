#pragma once

#include "client/renderer/entity/EntityShaderManager.h"

#include <string>

class Level;
class MaterialPtr;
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
    // empty `material` keeps the renderer's own.
    virtual void render(TileSource& region, TileEntity& tileEntity, const Vec3& position, float partialTicks,
                        const MaterialPtr& material, const std::string& textureOverride) = 0;
    virtual void onNewLevel(Level* level) { (void)level; }

    TileEntityRenderDispatcher* dispatcher = nullptr;
};
