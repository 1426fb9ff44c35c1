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
    // The tiles whose placement reports a golem built next to it.
    static constexpr TileID kPumpkin = 86;
    static constexpr TileID kLitPumpkin = 91;
    static constexpr EntityType kIronGolem = 0x314;
    static constexpr EntityType kSnowGolem = 0x315;
    // The interaction a golem report carries.
    static constexpr int32_t kGolemBuilt = 4;

    // The tile it places; equal to the item's id.
    uint8_t tileId = 0;

    // `n` is the tile id - 256. The icon is the tile's texture for face 2.
    explicit TileItem(int n);

    const TextureUVSet& getIcon(int aux, int frame, bool flag) const override;
    int getIconYOffset() const override;
    // placeOn through the player's region. Under the adventure restriction
    // only leaves and tiles of the plant material are placed. A pumpkin whose
    // placement leaves the clicked cell empty (a golem was built from it)
    // reports the golem to the player; every placement goes to telemetry.
    bool useOn(ItemInstance& stack, Player& player, int x, int y, int z, int8_t face, float clickX,
               float clickY, float clickZ) const override;
    std::string getName(const ItemInstance* stack) const override;
    bool isEmissive(int aux) const override;

    // Leaves and tiles of the plant material.
    static bool mayPlaceInAdventure(TileID id);

    // Where a tile placed by clicking `face` of `clicked` goes: into the
    // clicked cell when it holds air, or a tile that may be built over (the
    // face then becomes 1); otherwise one step along the face.
    template <TileReader R>
    static TilePos placementTarget(R& region, const TilePos& clicked, int8_t& face) {
        const TileID there = static_cast<TileID>(region.getTile(clicked));
        if (there == 0) {
            return clicked;
        }
        const Tile* tile = Tile::tiles[there];
        if (tile != nullptr && tile->canBeBuiltOver) {
            face = 1;
            return clicked;
        }
        return clicked.relative(face);
    }

    // What placeOn calls after a successful write, before the sound: by
    // default nothing.
    struct NoPlacementHook {
        void operator()(const TilePos&, FullTile) const {}
    };

    // The placement of useOn through a placement context: the clicked tile
    // is replaced when it may be built over (the face becomes 1), a clicked
    // air cell is filled, else the tile goes next to it along the face; the
    // context's placement rules decide, the data is the tile's answer for
    // getLevelDataForAuxValue(aux), and a placed tile calls `onPlaced`
    // (target, tile), plays its step sound and costs one item. A stack of
    // count 0 places nothing. True when the click was used, also when the
    // write was refused.
    template <TilePlacementContext C, class OnPlaced = NoPlacementHook>
    bool placeOn(ItemInstance& stack, C& context, int x, int y, int z, int8_t face, float clickX,
                 float clickY, float clickZ, OnPlaced onPlaced = OnPlaced()) const;

protected:
    // The placement sound of `tile` at the centre of `pos`.
    template <TilePlacementContext C>
    static void _playPlaceSound(C& context, const Tile& tile, const TilePos& pos) {
        const Tile::SoundType& sound = *tile.soundType;
        context.playSound(sound.stepSound, pos.x + 0.5f, pos.y + 0.5f, pos.z + 0.5f,
                          (sound.volume + 1.0f) * 0.5f, sound.pitch * 0.8f);
    }

private:
    void _reportGolem(Player& player, const TilePos& clicked) const;
};

template <TilePlacementContext C, class OnPlaced>
bool TileItem::placeOn(ItemInstance& stack, C& context, int x, int y, int z, int8_t face, float clickX,
                       float clickY, float clickZ, OnPlaced onPlaced) const {
    const TilePos target = placementTarget(context, TilePos(x, y, z), face);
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
    onPlaced(target, placed);
    _playPlaceSound(context, *tile, target);
    context.consumeItem(stack);
    return true;
}
