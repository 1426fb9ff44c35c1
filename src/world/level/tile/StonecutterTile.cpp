#include "world/level/tile/StonecutterTile.h"

StonecutterTile::StonecutterTile() : Tile(245, "stonecutter", *Material::stone) {
    for (int i = 0; i < 4; ++i) {
        textures[static_cast<size_t>(i)] = _getTextureUVCoordinateSet("stonecutter", i);
    }
}
