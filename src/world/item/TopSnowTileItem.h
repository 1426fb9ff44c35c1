/*
 * Adds snow layers to the world from a held stack. placeOn looks at the clicked cell first and
 * then at the cell one step along the face; failing a layer to raise or a tile to cover, a new
 * layer goes into the second cell. _stackOnto raises a layer and hands a full one clicked from
 * above to _placeAt, which writes new layers. Both write before they play the sound and spend the
 * item, so a refused write costs nothing.
 */
#pragma once

#include "world/item/TileItem.h"
#include "world/level/tile/TopSnowTile.h"

// The snow layer's item form. Placed onto a snow layer it adds a layer, up to
// eight; a full layer gets a new one on top.
class TopSnowTileItem : public TileItem {
public:
    explicit TopSnowTileItem(int n);

    const TextureUVSet& getIcon(int aux, int frame, bool flag) const override;
    bool useOn(ItemInstance& stack, Player& player, int x, int y, int z, int8_t face, float clickX,
               float clickY, float clickZ) const override;
    int getLevelDataForAuxValue(int aux) const override;

    // useOn through a placement context. A snow layer clicked on its top, or
    // met one step along the clicked face, gains a layer; a tile that snow may
    // cover is covered in its own place; anything else gets a layer next to
    // it. Each layer placed costs one item.
    template <TilePlacementContext C>
    bool placeOn(ItemInstance& stack, C& context, int x, int y, int z, int8_t face, float clickX,
                 float clickY, float clickZ) const;

private:
    template <TilePlacementContext C>
    bool _stackOnto(ItemInstance& stack, C& context, const TilePos& pos, int8_t face, float clickX,
                    float clickY, float clickZ) const;
    template <TilePlacementContext C>
    bool _placeAt(ItemInstance& stack, C& context, const TilePos& pos, int8_t face, float clickX,
                  float clickY, float clickZ) const;
};

template <TilePlacementContext C>
bool TopSnowTileItem::placeOn(ItemInstance& stack, C& context, int x, int y, int z, int8_t face, float clickX,
                              float clickY, float clickZ) const {
    if (stack.count == 0) {
        return false;
    }
    const TilePos clicked(x, y, z);
    const FullTile there(static_cast<TileID>(context.getTile(clicked)),
                         static_cast<uint8_t>(context.getData(clicked)));
    // Air is refused here, whereas TileItem::placeOn would fill a clicked air cell.
    if (there.id == 0) {
        return false;
    }
    if (face == 1 && there.id == TopSnowTile::kId) {
        return _stackOnto(stack, context, clicked, face, clickX, clickY, clickZ);
    }
    if (TopSnowTile::isRecoverableTile(there)) {
        // The face becomes 1 because the layer goes into the clicked cell itself, whichever face
        // was hit.
        return _placeAt(stack, context, clicked, 1, clickX, clickY, clickZ);
    }
    const TilePos next = clicked.relative(face);
    const FullTile beside(static_cast<TileID>(context.getTile(next)),
                          static_cast<uint8_t>(context.getData(next)));
    // A click on the top of a block that lies under snow lands here with face 1, so the layer
    // above it grows.
    if (beside.id == TopSnowTile::kId) {
        return _stackOnto(stack, context, next, face, clickX, clickY, clickZ);
    }
    if (TopSnowTile::isRecoverableTile(beside)) {
        return _placeAt(stack, context, next, 1, clickX, clickY, clickZ);
    }
    return _placeAt(stack, context, next, face, clickX, clickY, clickZ);
}

template <TilePlacementContext C>
bool TopSnowTileItem::_stackOnto(ItemInstance& stack, C& context, const TilePos& pos, int8_t face,
                                 float clickX, float clickY, float clickZ) const {
    // Bits 0-2 hold the layer count less one, so adding 2 gives the count after this click: data 0
    // leads to 2 layers, data 6 to 8, and data 7 to 9, which is over the limit.
    const int layers = (static_cast<int>(context.getData(pos)) & 7) + 2;
    if (layers > 8) {
        // A full layer reached through a face other than 1 leaves the click unused.
        return face == 1 ? _placeAt(stack, context, pos.above(), face, clickX, clickY, clickZ) : false;
    }
    // The box is the whole cell, from pos to pos + (1, 1, 1), not just the height of the new
    // layer.
    const AABB block(pos.toVec3(), pos.above().toVec3() + Vec3(1.0f, 0.0f, 1.0f));
    if (!context.isUnobstructedByEntities(block)) {
        return false;
    }
    FullTile snow(TopSnowTile::kId, TopSnowTile::buildData(context, pos, 1, true));
    if (context.setTileAndData(pos, snow, 11)) {
        _playPlaceSound(context, *Tile::tiles[TopSnowTile::kId], pos);
        context.consumeItem(stack);
    }
    return true;
}

template <TilePlacementContext C>
bool TopSnowTileItem::_placeAt(ItemInstance& stack, C& context, const TilePos& pos, int8_t face, float clickX,
                               float clickY, float clickZ) const {
    const Tile* snow = Tile::tiles[TopSnowTile::kId];
    // A refusal by the rules leaves the click unused, while a refused write below still uses it.
    if (snow == nullptr || !context.mayPlace(TopSnowTile::kId, pos, face, false)) {
        return false;
    }
    const int data = context.getPlacementDataValue(*snow, pos, face, clickX, clickY, clickZ,
                                                   getLevelDataForAuxValue(stack.aux));
    FullTile placed(tileId, static_cast<uint8_t>(data));
    if (context.setTileAndData(pos, placed, 11)) {
        _playPlaceSound(context, *snow, pos);
        context.consumeItem(stack);
    }
    return true;
}
