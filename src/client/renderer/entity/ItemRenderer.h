#pragma once

#include "client/renderer/renderer/MaterialPtr.h"

#include <cstdint>

class ItemInstance;
struct TextureUVSet;

// Draws items: slot icons for the user interface and the durability bar of
// damaged tools.
//
// Stand-in until entity rendering exists: the user-interface half, with
// every icon a flat quad of its atlas icon; a tile of a block shape, which
// the tile tessellator will draw as a small 3-D block, shows its flat icon
// in the passes of the blocks (modes 0 and 4).
//
// Frame thread only: it draws through the shared tessellator.
class ItemRenderer {
public:
    // The shared instance, made on first use.
    static ItemRenderer* getInstance();

    ItemRenderer();

    // One slot icon, 16 by 16 GUI units at scale 1 with its top-left at
    // (x, y), in grey `brightness`. Mode 0 draws only block-shaped tiles, 1
    // only other tiles, 2 only items without a tile, 3 only the glint of
    // glinting stacks that are not block-shaped, 4 everything. Nothing for a
    // null stack. The caller binds the atlas of the pass.
    void renderGuiItem(int32_t mode, const ItemInstance* stack, float x, float y, float brightness,
                       float scale);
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

    // Whether the tile of the stack is drawn as a block: render shapes 0, 10,
    // 11, 13, 21, 22, 26, 31, 32, 43, 67 and 68.
    static bool isBlockShaped(const ItemInstance& stack);

private:
    void _renderGuiIcon(float x, float y, const TextureUVSet& icon, float brightness, int32_t tint,
                        float scale, bool glint);
    void _fillBar(float x, float y, float width, int32_t rgb);

    MaterialPtr fillGradientMaterial;
    MaterialPtr textureAndColorMaterial;
    MaterialPtr itemGlintMaterial;
};
