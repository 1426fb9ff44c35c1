#include "world/level/tile/ObsidianTile.h"

ObsidianTile::ObsidianTile(int id, const std::string& textureName, bool glowing)
    : Tile(id, textureName, *Material::stone), glowing(glowing) {
    isotropicFaces = 255;
}
