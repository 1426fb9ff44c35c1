/*
 * Adds the curved texture to the base rail and lets a nearby signal source re-settle a junction.
 */
#include "world/level/tile/RailTile.h"

RailTile::RailTile()
    : BaseRailTile(kRail, false), turnedTexture(_getTextureUVCoordinateSet("rail_normal_turned", 0)) {}

const TextureUVSet& RailTile::getTexture(int8_t, int data) const {
    return data >= 6 ? turnedTexture : texture;
}

void RailTile::onRailNeighbourChanged(TileSource& region, int x, int y, int z, int, int,
                                      TileID neighbour) const {
    const Tile* tile = tiles[neighbour];
    if (neighbour < 1 || tile == nullptr || !tile->isSignalSource()) {
        return;
    }
    // Three rail neighbours leave a choice of curve, which a signal can decide; with any other
    // count the shape is kept.
    if (Rail(region, TilePos(x, y, z)).countRailNeighbours() == 3) {
        refreshShape(region, x, y, z, false);
    }
}
