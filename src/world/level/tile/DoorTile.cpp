#include "world/level/tile/DoorTile.h"

DoorTile::DoorTile(int id, const Material& material)
    : Tile(id, material), woodUpperTexture(_getTextureUVCoordinateSet("door", 1)),
      woodLowerTexture(_getTextureUVCoordinateSet("door", 0)),
      ironLowerTexture(_getTextureUVCoordinateSet("door", 2)),
      ironUpperTexture(_getTextureUVCoordinateSet("door", 3)) {
    texture = &material == Material::metal ? ironUpperTexture : woodUpperTexture;
    setVisualShape(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
    lightBlock[this->id] = kBrightnessMin;
    solid[this->id] = 0;
    renderLayer = 2;
    renderShape = 7;
    tileKind = kTileKindDoor;
}
