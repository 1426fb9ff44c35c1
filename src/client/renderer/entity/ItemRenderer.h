#pragma once

#include "client/renderer/entity/EntityRenderer.h"
#include "client/renderer/renderer/MaterialPtr.h"

#include <array>
#include <cstdint>
#include <memory>

class ItemInstance;
class TextureManager;
class TileTessellator;
struct TextureUVSet;

// Draws items: dropped stacks in the world (a bobbing, spinning small
// block for block-shaped tiles, else a camera-facing icon; one to four
// copies by count), slot icons for the user interface and the durability
// bar of damaged tools. Frame thread only: it draws through the shared
// tessellator.
class ItemRenderer : public EntityRenderer {
public:
    // The shared instance of the user interface, made on first use.
    static ItemRenderer* getInstance();

    ItemRenderer();
    ~ItemRenderer() override;

    // A dropped stack (an ItemEntity) at the camera-relative position.
    void render(Entity& itemEntity, const Vec3& position, float yaw, float partialTicks) override;

    // One slot icon, 16 by 16 GUI units at scale 1 with its top-left at
    // (x, y), in grey `brightness`. Mode 0 draws only block-shaped tiles
    // (as small 3-D blocks), 1 only other tiles, 2 only items without a
    // tile, 3 only glinting stacks that are not block-shaped, 4 everything.
    // Nothing for a null stack. The caller binds the atlas of the pass. The
    // brightness multiplies the icon's colour, the alpha fades it.
    void renderGuiItem(int32_t mode, const ItemInstance* stack, float x, float y, float brightness,
                       float scale, float alpha = 1.0f);
    // Binds the stack's atlas and draws its icon at animation frame `frame`.
    void renderGuiItemInAtlas(TextureManager& textures, const ItemInstance* stack, int32_t frame, float x,
                              float y, float brightness, float scale, bool forceGlint);
    // For a damaged stack, bars one unit high at (x + 2, y + 13): black 13
    // wide, dark 12 wide and the remaining durability, green to red.
    void renderDurabilityBar(const ItemInstance* stack, float x, float y);

    // The draw modes of renderGuiItem.
    static constexpr int32_t kBlockTiles = 0;
    static constexpr int32_t kFlatTiles = 1;
    static constexpr int32_t kItems = 2;
    static constexpr int32_t kGlint = 3;
    static constexpr int32_t kAll = 4;
    // The mode (0, 1 or 2) whose pass draws the stack's icon.
    static int32_t drawModeOf(const ItemInstance& stack);
    // Whether renderGuiItem draws the stack in that mode.
    static bool drawsInMode(int32_t mode, const ItemInstance& stack);

    // Whether the tile of the stack is drawn as a block: render shapes 0, 10,
    // 11, 13, 21, 22, 26, 31, 32, 43, 67 and 68.
    static bool isBlockShaped(const ItemInstance& stack);
    // Copies of a dropped stack: 4 above 20, 3 above 5, 2 above 1, else 1.
    static int32_t copiesFor(int32_t count);

    // Each random * 2 - 1, drawn once.
    std::array<float, 16> jitter{};

private:
    void _renderGuiIcon(float x, float y, const TextureUVSet& icon, float brightness, int32_t tint,
                        float scale, bool glint, float alpha = 1.0f);
    void _fillBar(float x, float y, float width, int32_t rgb);
    bool _bind(const std::string& name, uint32_t unit);

    std::unique_ptr<TileTessellator> tileTessellator;
    MaterialPtr fillColorMaterial;
    MaterialPtr texturedMaterial;
    MaterialPtr textureAndColorMaterial;
    MaterialPtr itemGlintMaterial;
    MaterialPtr fillGradientMaterial;
};
