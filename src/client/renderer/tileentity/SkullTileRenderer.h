#pragma once

#include "client/renderer/model/SkeletonHeadModel.h"
#include "client/renderer/tileentity/TileEntityRenderer.h"

#include <memory>
#include <string>

// Mob heads placed as tiles: on the floor turned in sixteenths, or against
// one of the four walls.
class SkullTileRenderer : public TileEntityRenderer {
public:
    SkullTileRenderer();

    void render(TileSource& region, TileEntity& tileEntity, const Vec3& position, float partialTicks,
                const MaterialPtr& material, const std::string& textureOverride) override;

    // The texture of a skull type (any unknown type: the skeleton's).
    static const char* textureOf(int32_t skullType);

    std::unique_ptr<SkeletonHeadModel> skullModel;
    std::unique_ptr<SkeletonHeadModel> playerSkullModel;
};
