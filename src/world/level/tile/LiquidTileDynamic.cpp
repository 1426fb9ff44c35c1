#include "world/level/tile/LiquidTileDynamic.h"

LiquidTileDynamic::LiquidTileDynamic(int id, const Material& material, const std::string& stillTextureName,
                                     const std::string& flowingTextureName)
    : LiquidTile(id, material, stillTextureName, flowingTextureName) {
    shouldTick[this->id] = 1;
}
