/*
 * Keeps a lily flat on still water and breaks it when a boat touches it. The shape set in the
 * constructor serves collision as well, and canSurvive and canStandOn answer separately for the
 * position and for the tile id below.
 */
#include "world/level/tile/WaterlilyTile.h"

#include "world/entity/Entity.h"
#include "world/level/TileSource.h"

WaterlilyTile::WaterlilyTile()
    : BushTile(kId, "waterlily", *Material::plant),
      carriedTexture(_getTextureUVCoordinateSet("waterlily", 1)) {
    setVisualShape(0.0f, 0.0f, 0.0f, 1.0f, 0.015625f, 1.0f);
    renderShape = 23;
}

// Names Tile's version directly, passing over the one BushTile would supply.
const AABB& WaterlilyTile::getAABB(TileSource& region, int x, int y, int z, AABB& buffer, int data,
                                   bool picking, int index) const {
    return Tile::getAABB(region, x, y, z, buffer, data, picking, index);
}

const TextureUVSet& WaterlilyTile::getCarriedTexture(int8_t, int) const {
    return carriedTexture;
}

int WaterlilyTile::getColor(TileSource&, int, int, int) const {
    return 0x208030;
}

int WaterlilyTile::getColor(int) const {
    return 0xFFFFFF;
}

void WaterlilyTile::entityInside(TileSource& region, int x, int y, int z, Entity& entity) const {
    if (entity.getEntityTypeId() != kEntityTypeBoat) {
        return;
    }
    entity.motion = entity.motion * 0.5f;
    // The drop comes before the removal because the data is read from the cell, which holds air
    // afterwards. With the tile gone, one lily slows a boat once.
    spawnResources(region, x, y, z, region.getData(x, y, z), 1.0f, 0);
    region.setTileAndData(x, y, z, FullTile::AIR, kUpdateAll);
}

bool WaterlilyTile::canSurvive(TileSource& region, int x, int y, int z) const {
    // Materials are compared by address; data 0 marks the source, so flowing levels fail.
    return y < 128 && &region.getMaterial(x, y - 1, z) == Material::water && region.getData(x, y - 1, z) == 0;
}

bool WaterlilyTile::canStandOn(TileID below) const {
    return below == 8;
}
