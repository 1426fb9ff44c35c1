#include "world/level/tile/BedTile.h"

BedTile::BedTile() : DirectionalTile(26, *Material::bed) {
    setVisualShape(0.0f, 0.0f, 0.0f, 1.0f, 0.5625f, 1.0f);
    for (int i = 0; i < 6; ++i) {
        textures[static_cast<size_t>(i)] = _getTextureUVCoordinateSet("bed", i);
    }
    solid[this->id] = 0;
    lightBlock[this->id] = kBrightnessMin;
    renderLayer = 0;
    renderShape = 14;
}
