#include "world/level/tile/HeavyTile.h"

HeavyTile::HeavyTile(int id, const std::string& textureName, const Material& material)
    : Tile(id, textureName, material) {
    heavy = true;
}
