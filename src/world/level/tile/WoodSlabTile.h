#pragma once

#include "world/item/AuxDataTileItem.h"
#include "world/level/tile/SlabTile.h"

// The wood slabs: double (id 157) and half (id 158); the kind is the wood
// kind 0-5.
class WoodSlabTile : public SlabTile {
public:
    static constexpr TileID kWoodDouble = 157;

    // The half slab's item form; stacks are told apart by wood kind. Placed
    // onto the open face of a half wood slab it completes that slab.
    class Item : public AuxDataTileItem {
    public:
        explicit Item(int n);

        bool useOn(ItemInstance& stack, Player& player, int x, int y, int z, int8_t face, float clickX,
                   float clickY, float clickZ) const override;

        // Whether a click on `face` of the tile there is the merge case: the
        // top of a lower half wood slab or the underside of an upper one.
        template <TileReader R>
        static bool mergesAt(R& region, const TilePos& pos, int8_t face) {
            const int data = static_cast<int>(region.getData(pos));
            const bool openFace = (face == 1 && !isUpper(data)) || (face == 0 && isUpper(data));
            return openFace && static_cast<TileID>(region.getTile(pos)) == kWoodHalf;
        }
        // useOn through a placement context. In the merge case a stack of
        // another kind places nothing (false); entities in the way use the
        // click up without a change; otherwise the cell becomes the double
        // slab with the old data | the stack's aux, which costs one item.
        // Any other click places as a tile item does.
        template <TilePlacementContext C>
        bool placeOn(ItemInstance& stack, C& context, int x, int y, int z, int8_t face, float clickX,
                     float clickY, float clickZ) const;
    };

    // The atlas item "planks", one texture per wood kind.
    TextureAtlasTextureItem textures;

    WoodSlabTile(int id, bool fullSize);

    // The planks of the kind (data & 7); variant 0 beyond the entry.
    const TextureUVSet& getTexture(int8_t face, int data) const override;
    using Tile::getTexture;
    int getResource(Random& random, int data, int bonus) const override;
    int getSpawnResourcesAuxValue(int data) const override;
    // "tile.woodSlab.<wood>.name"; 6 names an empty word, anything else
    // outside 0-5 "oak".
    std::string getName(const ItemInstance* stack) const override;
    using Tile::getName;
};

template <TilePlacementContext C>
bool WoodSlabTile::Item::placeOn(ItemInstance& stack, C& context, int x, int y, int z, int8_t face,
                                 float clickX, float clickY, float clickZ) const {
    if (stack.count == 0) {
        return false;
    }
    const TilePos pos(x, y, z);
    if (!mergesAt(context, pos, face)) {
        return TileItem::placeOn(stack, context, x, y, z, face, clickX, clickY, clickZ);
    }
    const int data = static_cast<int>(context.getData(pos));
    if (((data ^ stack.aux) & 7) != 0) {
        return false;
    }
    const Tile* full = Tile::tiles[kWoodDouble];
    if (full == nullptr) {
        return false;
    }
    AABB buffer;
    const AABB box = full->getVisualShapeIn(context, pos, buffer).move(pos.toVec3());
    if (!context.isUnobstructedByEntities(box)) {
        return true;
    }
    FullTile merged(kWoodDouble, static_cast<uint8_t>((data | stack.aux) & 15));
    if (context.setTileAndData(pos, merged, 11)) {
        _playPlaceSound(context, *full, pos);
        context.consumeItem(stack);
    }
    return true;
}
