#pragma once

#include "world/item/TileItem.h"

// The half stone slab's item form. Placed onto the open face of a half slab
// of its kind it turns that slab into a double slab.
class StoneSlabTileItem : public TileItem {
public:
    static constexpr TileID kHalfSlab = 44;
    static constexpr TileID kDoubleSlab = 43;

    explicit StoneSlabTileItem(int n);

    const TextureUVSet& getIcon(int aux, int frame, bool flag) const override;
    bool useOn(ItemInstance& stack, Player& player, int x, int y, int z, int8_t face, float clickX,
               float clickY, float clickZ) const override;
    int getLevelDataForAuxValue(int aux) const override;

    // useOn through a placement context. A click on the top face of a lower
    // half slab, or on the bottom face of an upper one, whose kind (data bits
    // 0-2) is the stack's aux makes a double slab of that kind and costs one
    // item; entities in the way use the click up without a change. Any other
    // click places as a tile item does.
    template <TilePlacementContext C>
    bool placeOn(ItemInstance& stack, C& context, int x, int y, int z, int8_t face, float clickX,
                 float clickY, float clickZ) const;

    // Whether a click on `face` of (x, y, z) merges the stack into a double
    // slab there.
    template <TileReader R>
    bool mergesAt(const ItemInstance& stack, R& region, int x, int y, int z, int8_t face) const {
        const TilePos pos(x, y, z);
        const int data = static_cast<int>(region.getData(pos));
        const bool upper = (data & 8) != 0;
        const bool openFace = (face == 1 && !upper) || (face == 0 && upper);
        return openFace && static_cast<TileID>(region.getTile(pos)) == kHalfSlab && (data & 7) == stack.aux &&
               Tile::tiles[kDoubleSlab] != nullptr;
    }
};

template <TilePlacementContext C>
bool StoneSlabTileItem::placeOn(ItemInstance& stack, C& context, int x, int y, int z, int8_t face,
                                float clickX, float clickY, float clickZ) const {
    if (stack.count == 0) {
        return false;
    }
    if (!mergesAt(stack, context, x, y, z, face)) {
        return TileItem::placeOn(stack, context, x, y, z, face, clickX, clickY, clickZ);
    }
    const TilePos pos(x, y, z);
    const int kind = static_cast<int>(context.getData(pos)) & 7;
    const Tile* full = Tile::tiles[kDoubleSlab];
    AABB buffer;
    const AABB box = full->getVisualShapeIn(context, pos, buffer).move(pos.toVec3());
    if (!context.isUnobstructedByEntities(box)) {
        return true;
    }
    FullTile merged(kDoubleSlab, static_cast<uint8_t>(kind));
    if (context.setTileAndData(pos, merged, 11)) {
        _playPlaceSound(context, *full, pos);
        context.consumeItem(stack);
    }
    return true;
}
