#include "world/level/tile/DoublePlantTile.h"

DoublePlantTile::DoublePlantTile()
    : BushTile(175, "stone", *Material::replaceablePlant),
      sunflowerTextures(_getTextureItem("sunflower_additional")),
      bottomTextures(_getTextureItem("double_plant_bottom")),
      topTextures(_getTextureItem("double_plant_top")),
      carriedTextures(_getTextureItem("double_plant_carried")) {
    renderLayer = 4;
    renderShape = 66;
    canBeBuiltOver = true;
}
