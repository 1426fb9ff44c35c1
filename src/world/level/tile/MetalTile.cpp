/*
 * Fixes the material to metal and leaves the rest to the base tile.
 */
#include "world/level/tile/MetalTile.h"

MetalTile::MetalTile(int id, const std::string& textureName) : Tile(id, textureName, *Material::metal) {}
