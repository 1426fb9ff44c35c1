#pragma once

#include "world/item/Item.h"

// An item that plants one fixed tile: reeds, cake, the brewing stand and the
// flower pot are held as items of their own and placed as tiles.
class TilePlanterItem : public Item {
public:
    // The tile it places.
    uint8_t tileId = 0;

    TilePlanterItem(int n, const Tile& tile);

    // Places the tile as a tile item does, without the adventure restriction;
    // once the stack is known not to be empty every refusal (no tile, an
    // entity in the tile's box, the placement rules, the write) still uses
    // the click. The aux value itself is the tile's item value.
    bool useOn(ItemInstance& stack, Player& player, int x, int y, int z, int8_t face, float clickX,
               float clickY, float clickZ) const override;
    bool isEmissive(int aux) const override;
};
