#include "world/level/tile/TallGrass.h"

TallGrass::TallGrass(const std::string& textureName)
    : BushTile(31, textureName, *Material::replaceablePlant),
      grassTexture(_getTextureUVCoordinateSet("tallgrass", 0)),
      fernTexture(_getTextureUVCoordinateSet("tallgrass", 2)),
      carriedGrassTexture(_getTextureUVCoordinateSet("tallgrass", 3)),
      carriedFernTexture(_getTextureUVCoordinateSet("tallgrass", 4)),
      secondFernTexture(_getTextureUVCoordinateSet("tallgrass", 2)),
      secondCarriedFernTexture(_getTextureUVCoordinateSet("tallgrass", 4)) {
    setVisualShape(0.099999994f, 0.0f, 0.099999994f, 0.9f, 0.8f, 0.9f);
    canBeBuiltOver = true;
    renderLayer = 4;
    renderShape = 65;
}
