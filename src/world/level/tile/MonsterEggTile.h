#pragma once

#include "world/level/tile/Tile.h"

// The monster egg (id 97); the data is the stone it imitates (0 stone, 1
// cobblestone, 2-5 the stone bricks). It drops nothing and lets a silverfish
// out when it breaks.
class MonsterEggTile : public Tile {
public:
    MonsterEggTile();

    const TextureUVSet& getTexture(int8_t face, int data) const override;
    void destroy(TileSource& region, int x, int y, int z, int data, Player* destroyer) const override;
    // Cobblestone, but never any of it.
    int getResource(Random& random, int data, int bonus) const override;
    int getResourceCount(Random& random, int data, int bonus) const override;
    // Host: a silverfish at the centre of the cell's floor.
    void spawnResources(TileSource& region, int x, int y, int z, int data, float chance,
                        int bonus) const override;
    // "monsterStoneEgg.name" for every stack.
    std::string getName(const ItemInstance* stack) const override;
    using Tile::getName;
};
