#pragma once

#include "world/level/tile/Tile.h"

// The cake (ids 92 and 126); the data is the number of slices eaten. Six
// slices, eaten one per use by a player who is not full; it never drops.
class CakeTile : public Tile {
public:
    TextureUVSet topTexture;
    TextureUVSet bottomTexture;
    TextureUVSet innerTexture;
    TextureUVSet sideTexture;

    explicit CakeTile(int id);

    // Shortened from -x by two sixteenths per slice eaten.
    const AABB& getVisualShape(uint8_t data, AABB& buffer, bool forItem) const override;
    using Tile::getVisualShape;
    const TextureUVSet& getTexture(int8_t face, int data) const override;
    // Only on the top face of a tile.
    bool mayPlace(TileSource& region, int x, int y, int z, int8_t face) const override;
    using Tile::mayPlace;
    // Unsupported, it goes with destroy effects and no drop.
    void neighborChanged(TileSource& region, int x, int y, int z, int nx, int ny, int nz) const override;
    int getResourceCount(Random& random, int data, int bonus) const override;
    // A slice for a hungry player who is not invulnerable; always true.
    bool use(Player& player, int x, int y, int z) const override;
    // A solid material below.
    bool canSurvive(TileSource& region, int x, int y, int z) const override;
};
