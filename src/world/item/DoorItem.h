#pragma once

#include "world/item/Item.h"

class Material;
class TileSource;

// The door items: the wooden door (the wood material places tile 64) and the
// iron door (any other material places tile 71).
class DoorItem : public Item {
public:
    static constexpr TileID kWoodDoor = 64;
    static constexpr TileID kIronDoor = 71;

    const Material* material;

    DoorItem(int n, const Material& material);

    // Only the top face of a tile: places a door on it facing the quadrant
    // floor(yaw * 4 / 360 + 1.5) & 3 of the player and costs one item.
    bool useOn(ItemInstance& stack, Player& player, int x, int y, int z, int8_t face, float clickX,
               float clickY, float clickZ) const override;

    // Places both halves, the lower at (x, y, z) with data `direction`, the
    // upper above with 8 + the hinge flag. The hinge goes to the left when a
    // door stands on the left and none on the right, or when the right side
    // has more solid tiles. Neighbours are told only in a post-processed
    // chunk of a region that does not reach unpopulated ones (not during
    // world generation). Also used by the village pieces.
    static void place(TileSource& region, int x, int y, int z, int direction, const Tile& door);
};
