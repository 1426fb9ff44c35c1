#pragma once

#include "client/renderer/model/EnchantingBookModel.h"
#include "client/renderer/tileentity/TileEntityRenderer.h"

#include <memory>

class EnchantingTableEntity;

// The book floating over an enchanting table, bobbing, turning toward the
// player and opening.
class EnchantingTableRenderer : public TileEntityRenderer {
public:
    // What the book is posed with at that partial tick.
    struct BookPose {
        float time;
        float bob;
        // Degrees about y.
        float yaw;
        float flip1, flip2, open;
    };

    void render(TileSource& region, TileEntity& tileEntity, const Vec3& position, float partialTicks,
                const MaterialPtr& material, const std::string& textureOverride) override;

    static BookPose pose(const EnchantingTableEntity& table, float partialTicks);

    std::unique_ptr<EnchantingBookModel> bookModel = std::make_unique<EnchantingBookModel>();
};
