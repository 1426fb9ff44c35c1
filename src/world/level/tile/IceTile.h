#pragma once

#include "world/level/tile/Tile.h"

// Ice (id 79) and packed ice (id 174, which never melts by ticks). Ice melts
// into still water where block light exceeds 11 less its light block; broken
// by a player over something solid or liquid it leaves flowing water. In a
// dimension where water evaporates both leave air. Neither drops an item.
class IceTile : public Tile {
public:
    IceTile(int id, const std::string& textureName, bool packed);

    int getResourceCount(Random& random, int data, int bonus) const override;
    void tick(TileSource& region, int x, int y, int z, Random& random) const override;
    void playerDestroy(Player& player, int x, int y, int z, int data) const override;
};
