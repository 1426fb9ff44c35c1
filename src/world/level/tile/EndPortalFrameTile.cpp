#include "world/level/tile/EndPortalFrameTile.h"

EndPortalFrameTile::EndPortalFrameTile()
    : DirectionalTile(120, *Material::stone), endStoneTexture(_getTextureUVCoordinateSet("end_stone", 0)) {
    for (int i = 0; i < 3; ++i) {
        frameTextures[static_cast<size_t>(i)] = _getTextureUVCoordinateSet("endframee", i);
    }
    solid[this->id] = 0;
    lightBlock[this->id] = kBrightnessMin;
    renderShape = 26;
    setVisualShape(0.0f, 0.0f, 0.0f, 1.0f, 0.8125f, 1.0f);
}
