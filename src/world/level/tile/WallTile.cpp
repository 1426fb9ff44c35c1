/*
 * Derives the wall's shape from its surroundings at the moment of asking. linksTo judges one
 * horizontal neighbour, shapeAt combines the four answers into a single cell-relative box, and
 * both getVisualShape and getAABB start from that box. No link is stored, so a change beside the
 * wall shows at the next call. The tile's data carries the kind alone, which picks the texture and
 * passes to the drop.
 */
#include "world/level/tile/WallTile.h"

#include "Core/Resources/I18n.h"
#include "world/item/ItemInstance.h"
#include "world/level/TileSource.h"
#include "world/level/tile/TileVariantNames.h"

WallTile::WallTile(const Tile& baseTile) : Tile(kId, *baseTile.material) {
    soundType = baseTile.soundType;
    setDestroyTime(baseTile.destroyTime);
    setExplodeable(baseTile.explosionResistance / 3.0f);
    lightBlock[this->id] = kBrightnessMin;
    solid[this->id] = 0;
    renderShape = 32;
    tileKind = kTileKindFence;
}

bool WallTile::linksTo(TileSource& region, int x, int y, int z) {
    const TileID other = region.getTile(x, y, z);
    // Matched by id because the constructor sets the wall's own entry in solid to 0.
    if (other == kId) {
        return true;
    }
    const Tile* tile = tiles[other];
    // Air and unregistered ids end here, before the pointer is used below.
    if (other == 0 || tile == nullptr) {
        return false;
    }
    if (tile->tileKind == kTileKindFenceGate) {
        return true;
    }
    const Material* material = tile->material;
    return region.isSolidBlockingTile(x, y, z) && material != Material::water && material != Material::lava &&
           material != Material::vegetable;
}

AABB WallTile::shapeAt(TileSource& region, int x, int y, int z) {
    const bool north = linksTo(region, x, y, z - 1);
    const bool south = linksTo(region, x, y, z + 1);
    const bool west = linksTo(region, x - 1, y, z);
    const bool east = linksTo(region, x + 1, y, z);
    // An unlinked side stops at the post's edge and a linked one reaches the cell border. With
    // east alone linked the box runs x 0.25 to 1, z 0.25 to 0.75.
    float x0 = west ? 0.0f : 0.25f;
    float x1 = east ? 1.0f : 0.75f;
    float z0 = north ? 0.0f : 0.25f;
    float z1 = south ? 1.0f : 0.75f;
    float top = 1.0f;
    // A third link, or a corner, keeps the full height and width; only two opposite links make the
    // narrow 0.375 run.
    if (north && south && !west && !east) {
        x0 = 0.3125f;
        x1 = 0.6875f;
        top = 0.8125f;
    } else if (west && east && !north && !south) {
        z0 = 0.3125f;
        z1 = 0.6875f;
        top = 0.8125f;
    }
    return AABB(x0, 0.0f, z0, x1, top, z1);
}

const AABB& WallTile::getVisualShape(TileSource& region, int x, int y, int z, AABB& buffer) const {
    buffer = shapeAt(region, x, y, z);
    return buffer;
}

const AABB& WallTile::getAABB(TileSource& region, int x, int y, int z, AABB& buffer, int, bool selection,
                              int) const {
    AABB box = shapeAt(region, x, y, z);
    // Replaces the top from shapeAt, so a 0.8125 run is still 1.5 high to entities. The move
    // afterwards turns cell coordinates into world ones.
    box.set(box.min.x, 0.0f, box.min.z, box.max.x, selection ? 1.0f : 1.5f, box.max.z);
    buffer = box.move(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    return buffer;
}

const TextureUVSet& WallTile::getTexture(int8_t face, int data) const {
    // Looked up at each call, with the wall's own texture as the fallback while the base tile is
    // unregistered.
    const Tile* base = tiles[data == 1 ? 48 : 4];
    return base != nullptr ? base->getTexture(face) : texture;
}

bool WallTile::shouldRenderFace(TileSource& region, int x, int y, int z, int8_t face,
                                const AABB& shape) const {
    return face != 0 || Tile::shouldRenderFace(region, x, y, z, face, shape);
}

std::string WallTile::getName(const ItemInstance* stack) const {
    const int aux = stack != nullptr ? stack->aux : 0;
    return I18n::get(descriptionId + "." + TileVariantNames::get(TileVariantNames::WALL, aux) + ".name");
}

int WallTile::getSpawnResourcesAuxValue(int data) const {
    return data;
}
