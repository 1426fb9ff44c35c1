#pragma once

#include "world/level/tile/Tile.h"

// Grass (id 2). In light 9 or more it spreads onto nearby dirt; in light
// below 4 under an opaque tile it dies back to dirt. Bone meal scatters
// flowers and tall grass over the grass around it.
class GrassTile : public Tile {
public:
    TextureUVSet bottomTexture;
    TextureUVSet topTexture;
    TextureUVSet sideSnowTexture;
    TextureUVSet carriedTopTexture;
    TextureUVSet sideTexture;
    TextureUVSet carriedSideTexture;

    GrassTile();

    // The sides show snow when the tile above is snow.
    const TextureUVSet& getTexture(TileSource& region, int x, int y, int z, int8_t face) const override;
    const TextureUVSet& getTexture(int8_t face, int data) const override;
    const TextureUVSet& getCarriedTexture(int8_t face, int data) const override;
    // The column's stored grass colour.
    int getColor(TileSource& region, int x, int y, int z) const override;
    int getColor(int data) const override;
    void tick(TileSource& region, int x, int y, int z, Random& random) const override;
    // 48 random walks over the grass, each planting a flower or tall grass
    // where it ends on air; always true.
    bool onFertilized(TileSource& region, int x, int y, int z) const override;
    // Dirt's.
    int getResource(Random& random, int data, int bonus) const override;
    // An animal under the open sky in light above 8, else the base's monster.
    const MobSpawnerData* getMobToSpawn(TileSource& region, const TilePos& pos) const override;

    // `steps` random steps from pos with the level's random, each on the top
    // of a grass tile and not inside a solid-blocking one; false at the first
    // step that is not. pos ends where the walk stopped.
    static bool findPlantSpot(TileSource& region, TilePos& pos, int steps);
};
