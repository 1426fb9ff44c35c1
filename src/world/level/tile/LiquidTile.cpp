#include "world/level/tile/LiquidTile.h"

#include "world/level/material/Material.h"

LiquidTile::LiquidTile(int id, const Material& material, const std::string& stillTextureName,
                       const std::string& flowingTextureName)
    : Tile(id, stillTextureName, material), stillTexture(_getTextureUVCoordinateSet(stillTextureName, 0)),
      flowingTexture(_getTextureUVCoordinateSet(flowingTextureName, 0)),
      stillTextureItem(_getTextureItem(stillTextureName)), stillFrameCount(stillTextureItem.uvCount) {
    solid[this->id] = 0;
    lightBlock[this->id] = kBrightnessMin;
    canBeBuiltOver = true;
    renderLayer = &material == Material::water ? 1 : 2;
    renderShape = 4;
    tileKind = kTileKindLiquid;
    reactsDuringInstantTicking = true;
}

bool LiquidTile::isPathfindable(Entity&, const TilePos&, int, int, int) const {
    return material != Material::lava;
}
