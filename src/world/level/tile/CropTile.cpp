#include "world/level/tile/CropTile.h"

CropTile::CropTile(int id, const std::string& textureName)
    : BushTile(id, textureName, *Material::plant), wheatTextures(_getTextureItem("wheat")) {
    shouldTick[this->id] = 1;
    setVisualShape(0.0f, 0.0f, 0.0f, 1.0f, 0.25f, 1.0f);
    renderShape = 6;
    renderLayer = 4;
}
