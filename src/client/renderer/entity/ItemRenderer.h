#pragma once

#include "client/renderer/renderer/MaterialPtr.h"

class ItemInstance;

// Stand-in for the item renderer until entity rendering is built: GUI item
// icons as flat quads of the icon's atlas rectangle (tiles drawn as 3-D
// blocks by the real renderer show their carried face), emitted into the
// shared tessellator and drawn with "ui_item" (inside a cached batch only
// collected). Binding the atlas is the caller's.
class ItemRenderer {
public:
    // Draw modes: which stacks a call draws.
    static constexpr int kBlockTiles = 0; // tiles drawn as small blocks
    static constexpr int kFlatTiles = 1;  // other tiles' flat icons
    static constexpr int kItems = 2;      // items without a tile
    static constexpr int kGlint = 3;      // the glint pass of stacks with a glint
    static constexpr int kAll = 4;

    static ItemRenderer& getInstance();

    // Whether a tile of that render shape draws as a small 3-D block.
    static bool isBlockShape(int shape);
    // The draw mode (0, 1 or 2) that draws the stack.
    static int drawModeOf(const ItemInstance& stack);

    // The icon with its top-left at (x, y), 16 x scale units big; a null
    // stack, or one the mode leaves out, draws nothing.
    void renderGuiItem(int mode, const ItemInstance* stack, float x, float y, float alpha, float scale);

private:
    ItemRenderer();

    MaterialPtr material;
};
