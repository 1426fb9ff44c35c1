#include "world/level/tile/RedStoneOreTile.h"

RedStoneOreTile::RedStoneOreTile(int id, const std::string& textureName, bool lit)
    : Tile(id, textureName, *Material::stone), lit(lit) {
    if (lit) {
        shouldTick[this->id] = 1;
    }
}
