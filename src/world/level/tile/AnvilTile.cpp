#include "world/level/tile/AnvilTile.h"

AnvilTile::AnvilTile()
    : HeavyTile(145, "anvil_top_damaged_x", *Material::metal),
      baseTexture(_getTextureUVCoordinateSet("anvil_base", 0)) {
    for (int i = 0; i < 3; ++i) {
        topTextures[static_cast<size_t>(i)] = _getTextureUVCoordinateSet("anvil_top_damaged_x", i);
    }
    solid[this->id] = 0;
    lightBlock[this->id] = kBrightnessMin;
    tileKind = kTileKindAnvil;
    renderShape = 43;
    renderLayer = 4;
}

Tile& AnvilTile::init() {
    tiles[id] = this;
    _updatePlain();
    return *this;
}
