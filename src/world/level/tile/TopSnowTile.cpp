/*
 * Sets up the snow layer as a thin, non-solid tile and keeps one shared set of tile ids, which
 * buildData consults before it stores a covered tile, so the ids must be registered before snow is
 * laid over them.
 */
#include "world/level/tile/TopSnowTile.h"

TopSnowTile::TopSnowTile(const std::string& textureName) : HeavyTile(kId, textureName, *Material::topSnow) {
    setVisualShape(0.0f, 0.0f, 0.0f, 1.0f, 0.125f, 1.0f);
    renderShape = 68;
    tileKind = kTileKindTopSnow;
    canBeBuiltOver = true;
    thickness = 0.13f;
    shouldTick[id] = 1;
    lightBlock[id] = kBrightnessMin;
    solid[id] = 0;
    isotropicFaces = 255;
}

void TopSnowTile::onPlace(TileSource&, int, int, int) const {}

void TopSnowTile::neighborChanged(TileSource&, int, int, int, int, int, int) const {}

void TopSnowTile::tick(TileSource&, int, int, int, Random&) const {}

Color TopSnowTile::getDustColor(int) const {
    return Color::WHITE;
}

std::unordered_set<TileID>& TopSnowTile::_recoverableTiles() {
    // Built on the first call, so it exists however early a tile is registered.
    static std::unordered_set<TileID> tiles;
    return tiles;
}

void TopSnowTile::addRecoverableTile(TileID id) {
    _recoverableTiles().insert(id);
}

bool TopSnowTile::isRecoverableTile(const FullTile& tile) {
    // Matches on the id alone; the tile's data plays no part.
    return _recoverableTiles().contains(tile.id);
}

void TopSnowTile::clearRecoverableTiles() {
    _recoverableTiles().clear();
}
