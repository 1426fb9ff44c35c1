#include "world/level/tile/LightGemTile.h"

LightGemTile::LightGemTile(int id, const std::string& textureName, const Material& material)
    : Tile(id, textureName, material) {
    isotropicFaces = 255;
}
