#pragma once

#include "client/renderer/tileentity/TileEntityRenderer.h"

// The creature a spawner makes, small and turning inside the cage.
class MobSpawnerRenderer : public TileEntityRenderer {
public:
    void render(TileSource& region, TileEntity& tileEntity, const Vec3& position, float partialTicks,
                const MaterialPtr& material, const std::string& textureOverride) override;
};
