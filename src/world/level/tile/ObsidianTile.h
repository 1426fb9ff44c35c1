#pragma once

#include "world/level/tile/Tile.h"

// Obsidian (id 49) and glowing obsidian (id 246).
class ObsidianTile : public Tile {
public:
    bool glowing = false;

    ObsidianTile(int id, const std::string& textureName, bool glowing);
};
