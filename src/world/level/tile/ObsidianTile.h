#pragma once

#include "world/level/tile/Tile.h"

// Obsidian (id 49) and glowing obsidian (id 246); both break into obsidian.
class ObsidianTile : public Tile {
public:
    static constexpr TileID kObsidian = 49;

    bool glowing = false;

    ObsidianTile(int id, const std::string& textureName, bool glowing);

    int getResource(Random& random, int data, int bonus) const override;
    // Glowing obsidian sheds the redstone ore's red dust.
    void animateTick(TileSource& region, int x, int y, int z, Random& random) const override;
};
