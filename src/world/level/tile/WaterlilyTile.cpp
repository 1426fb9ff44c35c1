#include "world/level/tile/WaterlilyTile.h"

WaterlilyTile::WaterlilyTile()
    : BushTile(111, "waterlily", *Material::plant),
      carriedTexture(_getTextureUVCoordinateSet("waterlily", 1)) {
    setVisualShape(0.0f, 0.0f, 0.0f, 1.0f, 0.015625f, 1.0f);
    renderShape = 23;
}
