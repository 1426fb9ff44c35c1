/*
 * Both constructors hand their arguments straight to Tile and add nothing else.
 */
#include "world/level/tile/DirectionalTile.h"

DirectionalTile::DirectionalTile(int id, const Material& material) : Tile(id, material) {}

DirectionalTile::DirectionalTile(int id, const std::string& textureName, const Material& material)
    : Tile(id, textureName, material) {}
