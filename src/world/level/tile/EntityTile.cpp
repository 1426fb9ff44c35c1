#include "world/level/tile/EntityTile.h"

EntityTile::EntityTile(int id, const Material& material) : Tile(id, material) {}

EntityTile::EntityTile(int id, const std::string& textureName, const Material& material)
    : Tile(id, textureName, material) {}
