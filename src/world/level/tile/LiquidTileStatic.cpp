/*
 * Keeps liquid at rest until a neighbour changes, then swaps in the flowing tile and schedules its
 * tick. Only the lava form is marked for ticking, which it uses to set fires.
 */
#include "world/level/tile/LiquidTileStatic.h"

#include "world/level/TileSource.h"
#include "world/level/tile/TileTicks.h"

LiquidTileStatic::LiquidTileStatic(int id, int flowingId, const Material& material,
                                   const std::string& stillTextureName, const std::string& flowingTextureName)
    : LiquidTile(id, material, stillTextureName, flowingTextureName),
      flowingId(static_cast<TileID>(flowingId)) {
    shouldTick[this->id] = &material == Material::lava ? 1 : 0;
}

void LiquidTileStatic::neighborChanged(TileSource& region, int x, int y, int z, int nx, int ny,
                                       int nz) const {
    solidify(region, TilePos(x, y, z), TilePos(nx, ny, nz));
    // Hardening has to come first: lava that became obsidian or cobblestone no longer has this id
    // and must not be overwritten with flowing liquid.
    if (region.getTile(TilePos(x, y, z)) == id) {
        setDynamic(region, x, y, z);
    }
}

void LiquidTileStatic::tick(TileSource& region, int x, int y, int z, Random& random) const {
    if (_isLava()) {
        igniteAround(region, x, y, z, random);
    }
}

void LiquidTileStatic::setDynamic(TileSource& region, int x, int y, int z) const {
    const TilePos pos(x, y, z);
    // The depth carries over, so the flowing tick compares its new result with the old one.
    FullTile flowing(static_cast<TileID>(id - 1), static_cast<uint8_t>(region.getData(pos)));
    region.setTileAndData(pos, flowing, kUpdateNotOnClient);
    TileTicks::schedule(region, pos, static_cast<TileID>(id - 1), getTickDelay());
}
