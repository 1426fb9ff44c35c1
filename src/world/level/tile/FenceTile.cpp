/*
 * Works out a fence's shape from its four horizontal neighbours each time it is asked, so no
 * connection is stored in the data. connectsTo judges one neighbour, shapeAt merges the four
 * answers into a box, and the visual and collision shapes differ only in height and in being local
 * or in world coordinates.
 */
#include "world/level/tile/FenceTile.h"

#include "Core/Resources/I18n.h"
#include "world/item/ItemInstance.h"
#include "world/level/TileSource.h"
#include "world/level/tile/TileVariantNames.h"

FenceTile::FenceTile(int id, const std::string& textureName, const Material& material)
    : Tile(id, textureName, material), textures(_getTextureItem(textureName)) {
    solid[this->id] = 0;
    lightBlock[this->id] = kBrightnessMin;
    tileKind = kTileKindFence;
    renderShape = 11;
}

bool FenceTile::connectsTo(TileSource& region, const TilePos& self, const TilePos& neighbour) {
    const TileID other = region.getTile(neighbour);
    // Compares ids alone, so wooden fences of different wood kinds join. A fence of another id has
    // to pass the later tests.
    if (other != 0 && other == region.getTile(self)) {
        return true;
    }
    const Tile* tile = tiles[other];
    if (other == 0 || tile == nullptr) {
        return false;
    }
    if (tile->tileKind == kTileKindFenceGate) {
        const int direction = region.getData(neighbour) & 3;
        // An equal z means the neighbour lies east or west, where only a gate with an even
        // direction is in line.
        return neighbour.z == self.z ? (direction & 1) == 0 : (direction & 1) != 0;
    }
    return region.isSolidBlockingTile(neighbour) && tile->material != Material::vegetable;
}

AABB FenceTile::shapeAt(TileSource& region, const TilePos& pos, float height) {
    const bool north = connectsTo(region, pos, pos.neighbor(0, 0, -1));
    const bool south = connectsTo(region, pos, pos.neighbor(0, 0, 1));
    const bool west = connectsTo(region, pos, pos.neighbor(-1, 0, 0));
    const bool east = connectsTo(region, pos, pos.neighbor(1, 0, 0));
    // One box holds the post and all arms, so a corner is filled in: with west and north joined it
    // spans 0 to 0.625 on both x and z. With no neighbour it is the bare post, 0.375 to 0.625.
    return AABB(west ? 0.0f : 0.375f, 0.0f, north ? 0.0f : 0.375f, east ? 1.0f : 0.625f, height,
                south ? 1.0f : 0.625f);
}

const AABB& FenceTile::getVisualShape(TileSource& region, int x, int y, int z, AABB& buffer) const {
    buffer = shapeAt(region, TilePos(x, y, z), 1.0f);
    return buffer;
}

const AABB& FenceTile::getAABB(TileSource& region, int x, int y, int z, AABB& buffer, int, bool selection,
                               int) const {
    const TilePos pos(x, y, z);
    // The shape is built around the cell's own origin and has to be moved to the position here.
    buffer = shapeAt(region, pos, selection ? 1.0f : 1.5f).move(pos.toVec3());
    return buffer;
}

const TextureUVSet& FenceTile::getTexture(int8_t, int data) const {
    return textures.getUV(data);
}

std::string FenceTile::getName(const ItemInstance* stack) const {
    if (id == kNetherFence) {
        return Tile::getName(stack);
    }
    // Without a stack the name is that of wood kind 0.
    const int aux = stack != nullptr ? stack->aux : 0;
    return I18n::get(TILE_DESCRIPTION_PREFIX + TileVariantNames::get(TileVariantNames::FENCE, aux) + ".name");
}

int FenceTile::getSpawnResourcesAuxValue(int data) const {
    // Hands the wood kind on to the dropped item.
    return data;
}
