#include "world/level/tile/SignTile.h"

SignTile::SignTile(int id, bool standing) : EntityTile(id, *Material::wood), standing(standing) {
    texture = _getTextureUVCoordinateSet("planks", 0);
    setVisualShape(0.25f, 0.0f, 0.25f, 0.75f, 1.0f, 0.75f);
    solid[this->id] = 0;
    lightBlock[this->id] = kBrightnessMin;
    renderShape = -1;
    tileEntityType = 4;
}

bool SignTile::isPathfindable(Entity&, const TilePos&, int, int, int) const {
    return true;
}
