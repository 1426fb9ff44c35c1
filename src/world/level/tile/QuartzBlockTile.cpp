#include "world/level/tile/QuartzBlockTile.h"

QuartzBlockTile::QuartzBlockTile() : Tile(155, "quartz_block", *Material::stone) {
    for (int i = 0; i < 7; ++i) {
        textures[static_cast<size_t>(i)] = _getTextureUVCoordinateSet("quartz_block", i);
    }
}
