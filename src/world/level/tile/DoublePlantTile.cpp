#include "world/level/tile/DoublePlantTile.h"

#include "world/level/TileSource.h"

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

void DoublePlantTile::placeAt(TileSource& region, const TilePos& pos, int type, int flags) const {
    region.setTileAndData(pos.x, pos.y, pos.z, FullTile(id, static_cast<uint8_t>(type)), flags);
    region.setTileAndData(pos.x, pos.y + 1, pos.z, FullTile(id, 8), flags);
}
