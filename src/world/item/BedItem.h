#pragma once

#include "world/item/Item.h"

// The bed item: places the two halves of the bed tile (26), the foot next to
// the clicked face and the head one step further in the direction the
// player faces.
class BedItem : public Item {
public:
    static constexpr TileID kBed = 26;

    explicit BedItem(int n);

    // Both cells must hold air or a replaceable tile other than water and
    // lava, and stand on solid tiles; the foot gets the direction
    // floor(yaw * 4 / 360 + 0.5) & 3 (the yaw of the player and of what it
    // rides), the head that + 8. Costs one item.
    bool useOn(ItemInstance& stack, Player& player, int x, int y, int z, int8_t face, float clickX,
               float clickY, float clickZ) const override;
};
