#pragma once

#include "world/level/levelgen/feature/Feature.h"

#include <vector>

struct ChestLoot;

// The dungeon: a small room walled with cobblestone, floored mostly with
// mossy cobblestone, with up to two loot chests against its walls and a
// spawner in the middle. Built only where solid ground lies above and below
// and the walls open into caves at one to five places.
class MonsterRoomFeature : public Feature {
public:
    MonsterRoomFeature();

    // (x, y, z) is the spawner's place on the room's floor level. False when
    // the site is refused.
    bool place(TileSource& region, int x, int y, int z, Random& random) const override;

    // Iron ingots, bread, wheat, gunpowder, string and a bucket.
    static std::vector<ChestLoot> loot();
};
