#include "world/level/tile/OreTile.h"

OreTile::OreTile(int id, const std::string& textureName) : Tile(id, textureName, *Material::stone) {}
