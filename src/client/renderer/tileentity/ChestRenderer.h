#pragma once

#include "client/renderer/model/ChestModel.h"
#include "client/renderer/tileentity/TileEntityRenderer.h"

#include <memory>

// Single and large chests with their opening lid; the large model is drawn
// once, by the main half of a pair.
class ChestRenderer : public TileEntityRenderer {
public:
    ChestRenderer();

    void render(TileSource& region, TileEntity& tileEntity, const Vec3& position, float partialTicks,
                const MaterialPtr& material, const std::string& textureOverride) override;

    // The lid's xRot at that openness (0 shut, 1 open).
    static float lidAngle(float openness);

    std::unique_ptr<ChestModel> chestModel;
    std::unique_ptr<ChestModel> largeChestModel;
};
