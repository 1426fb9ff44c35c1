#pragma once

#include "world/level/tile/Tile.h"

// The base of the tiles whose data holds a facing (beds, cocoa, the end
// portal frame, pumpkins).
class DirectionalTile : public Tile {
public:
    DirectionalTile(int id, const Material& material);
    DirectionalTile(int id, const std::string& textureName, const Material& material);
};
