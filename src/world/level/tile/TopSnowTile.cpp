#include "world/level/tile/TopSnowTile.h"

#include "Core/Math/AABB.h"
#include "world/entity/Entity.h"
#include "world/level/TileSource.h"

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
    static std::unordered_set<TileID> tiles;
    return tiles;
}

void TopSnowTile::addRecoverableTile(TileID id) {
    _recoverableTiles().insert(id);
}

bool TopSnowTile::isRecoverableTile(const FullTile& tile) {
    return _recoverableTiles().contains(tile.id);
}

void TopSnowTile::clearRecoverableTiles() {
    _recoverableTiles().clear();
}

bool TopSnowTile::isPathfindable(Entity& entity, const TilePos& from, int x, int y, int z) const {
    if (entity.region == nullptr) {
        return false;
    }
    TileSource& region = *entity.region;
    const int layers = (region.getData(TilePos(x, y, z)) & 7) + 1;
    if (layers == 8) {
        return false;
    }
    if (y <= from.y) {
        return true;
    }
    if (y >= from.y + 2) {
        return false;
    }
    if (layers < 3) {
        return true;
    }
    float standing = 0.0f;
    const Tile* below = Tile::tiles[region.getTile(from)];
    AABB box;
    if (below != nullptr && below->getCollisionShape(box, entity, from.x, from.y, from.z)) {
        standing = box.max.y - static_cast<float>(from.y);
    }
    return static_cast<float>(layers) / 8.0f <= standing;
}
