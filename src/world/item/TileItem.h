#pragma once

#include "world/item/Item.h"
#include "world/item/ItemInstance.h"
#include "world/item/TilePlacementContext.h"
#include "world/level/tile/Tile.h"

#include <cstdint>
#include <string>

// The item form of a tile: its id is the tile id, and using it on a tile face
// places the tile.
class TileItem : public Item {
public:
    // The tile it places; equal to the item's id.
    uint8_t tileId = 0;

    // `n` is the tile id - 256. The icon is the tile's texture for face 2.
    explicit TileItem(int n);

    const TextureUVSet& getIcon(int aux, int frame, bool flag) const override;
    bool useOn(ItemInstance& stack, Player& player, int x, int y, int z, int8_t face, float clickX,
               float clickY, float clickZ) const override;
    std::string getName(const ItemInstance* stack) const override;

    // useOn through a placement context: the clicked tile is replaced when it
    // may be built over, else the tile goes next to it along the face; the
    // tile source's placement rules decide, the data is the tile's answer for
    // getLevelDataForAuxValue(aux), and a placed tile plays its step sound
    // and costs one item. True when the click was used.
    template <TilePlacementContext C>
    bool placeOn(ItemInstance& stack, C& context, int x, int y, int z, int8_t face, float clickX,
                 float clickY, float clickZ) const;

protected:
    // The placement sound of `tile` at the centre of `pos`.
    template <TilePlacementContext C>
    static void _playPlaceSound(C& context, const Tile& tile, const TilePos& pos) {
        const Tile::SoundType& sound = *tile.soundType;
        context.playSound(sound.stepSound, pos.x + 0.5f, pos.y + 0.5f, pos.z + 0.5f,
                          (sound.volume + 1.0f) * 0.5f, sound.pitch * 0.8f);
    }
};

template <TilePlacementContext C>
bool TileItem::placeOn(ItemInstance& stack, C& context, int x, int y, int z, int8_t face, float clickX,
                       float clickY, float clickZ) const {
    TilePos target(x, y, z);
    const TileID clicked = static_cast<TileID>(context.getTile(target));
    if (clicked != 0) {
        const Tile* there = Tile::tiles[clicked];
        if (there != nullptr && there->canBeBuiltOver) {
            face = 1;
        } else {
            target = target.relative(face);
        }
    }
    if (stack.count == 0) {
        return false;
    }
    if (!context.mayPlace(tileId, target, face, false)) {
        return false;
    }
    const Tile* tile = Tile::tiles[tileId];
    if (tile == nullptr) {
        return false;
    }
    const int data = context.getPlacementDataValue(*tile, target, face, clickX, clickY, clickZ,
                                                   getLevelDataForAuxValue(stack.aux));
    FullTile placed(tileId, static_cast<uint8_t>(data));
    if (!context.setTileAndData(target, placed, 11)) {
        return true;
    }
    _playPlaceSound(context, *tile, target);
    context.consumeItem(stack);
    return true;
}
