#include "world/level/tile/LiquidTileStatic.h"

LiquidTileStatic::LiquidTileStatic(int id, int flowingId, const Material& material,
                                   const std::string& stillTextureName, const std::string& flowingTextureName)
    : LiquidTile(id, material, stillTextureName, flowingTextureName),
      flowingId(static_cast<TileID>(flowingId)) {
    shouldTick[this->id] = &material == Material::lava ? 1 : 0;
}
