#pragma once

#include "world/level/tile/Tile.h"

// The trapdoor (id 96). Data bits 0-1 are the side of the hinge (0 the tile
// at z + 1, 1 at z - 1, 2 at x + 1, 3 at x - 1), bit 2 open. Closed it lies
// flat at the bottom of its cell; open it stands against its support.
class TrapDoorTile : public Tile {
public:
    static constexpr TileID kId = 96;

    TrapDoorTile();

    // A solid blocking tile, glowstone, a half stone or wood slab, or stairs.
    static bool canHangOn(TileID id);
    // The support's position for the hinge bits of `data`.
    static TilePos hingeSupport(const TilePos& pos, int data);
    // Opens or closes it (flags 3) with the door sound; nothing when it is in
    // that state already.
    void setOpenState(TileSource& region, int x, int y, int z, bool open) const;

    const AABB& getVisualShape(uint8_t data, AABB& buffer, bool forItem) const override;
    using Tile::getVisualShape;
    int getPlacementDataValue(Entity& placer, int x, int y, int z, int8_t face, float clickX, float clickY,
                              float clickZ, int itemData) const override;
    // Only against the side of a valid support.
    bool mayPlace(TileSource& region, int x, int y, int z, int8_t face) const override;
    using Tile::mayPlace;
    // Toggles the open bit with the door sound; always handled.
    bool use(Player& player, int x, int y, int z) const override;
    void attack(Player& player, int x, int y, int z) const override;
    // Without its support it drops; a neighbour turned to air (or a signal
    // source) closes it. Host only.
    void neighborChanged(TileSource& region, int x, int y, int z, int nx, int ny, int nz) const override;
};
