#pragma once

#include "world/level/tile/Tile.h"

// Podzol (id 243): plain ground on which mushrooms grow in any light; mobs
// spawn on it as on grass.
class PodzolTile : public Tile {
public:
    TextureUVSet dirtTexture;
    TextureUVSet topTexture;
    TextureUVSet sideTexture;

    PodzolTile();

    const TextureUVSet& getTexture(int8_t face, int data) const override;
    // Dirt.
    int getResource(Random& random, int data, int bonus) const override;
    // The grass tile's answer.
    const MobSpawnerData* getMobToSpawn(TileSource& region, const TilePos& pos) const override;
};
