/*
 * Builds the shape of a thin pane from the tiles on its four sides. _joinsAt asks joinsWith about
 * each neighbour, and both the outline and the collision boxes are derived from that answer on
 * every call, so nothing about the joins is stored. The outline is one box round the pane, while
 * collision uses up to two crossing bars.
 */
#include "world/level/tile/ThinFenceTile.h"

#include "world/entity/Entity.h"
#include "world/level/TileSource.h"

ThinFenceTile::ThinFenceTile(int id, const std::string& textureName, const std::string& edgeTextureName,
                             const Material& material, bool dropsSelf)
    : Tile(id, textureName, material), edgeTexture(_getTextureUVCoordinateSet(edgeTextureName, 0)),
      dropsSelf(dropsSelf) {
    // The Tile constructor has just marked this id as solid and fully light-blocking, so both
    // entries must be overwritten after it, here in the body.
    lightBlock[this->id] = kBrightnessMin;
    solid[this->id] = 0;
    renderLayer = 4;
    renderShape = 18;
    tileKind = kTileKindThinFence;
}

bool ThinFenceTile::joinsWith(TileID other) const {
    if (other == 0) {
        return false;
    }
    const Tile* tile = tiles[other];
    // Panes clear their own solid entry, so they need the id and kind tests to join each other.
    // The kind test is what lets bars join glass panes.
    return solid[other] != 0 || other == id || other == 20 || (tile != nullptr && tile->tileKind == tileKind);
}

ThinFenceTile::Joins ThinFenceTile::_joinsAt(TileSource& region, int x, int y, int z) const {
    return {joinsWith(region.getTile(x, y, z - 1)), joinsWith(region.getTile(x, y, z + 1)),
            joinsWith(region.getTile(x - 1, y, z)), joinsWith(region.getTile(x + 1, y, z))};
}

const AABB& ThinFenceTile::getVisualShape(TileSource& region, int x, int y, int z, AABB& buffer) const {
    const Joins j = _joinsAt(region, x, y, z);
    // Needed to tell a lone pane, which spans both axes, from one whose other axis alone is joined
    // and which stays thin on this one.
    const bool any = j.north || j.south || j.west || j.east;
    float x0 = 0.4375f, x1 = 0.5625f, z0 = 0.4375f, z1 = 0.5625f;
    // Joined to the west only, x runs from 0 to 0.5625 and z stays at 0.4375 to 0.5625. With both
    // sides or no side joined, x runs from 0 to 1.
    if (!(j.west && j.east) && any) {
        if (j.west) x0 = 0.0f;
        if (j.east) x1 = 1.0f;
    } else {
        x0 = 0.0f;
        x1 = 1.0f;
    }
    if (!(j.north && j.south) && any) {
        if (j.north) z0 = 0.0f;
        if (j.south) z1 = 1.0f;
    } else {
        z0 = 0.0f;
        z1 = 1.0f;
    }
    buffer.set(x0, 0.0f, z0, x1, 1.0f, z1);
    return buffer;
}

void ThinFenceTile::addAABBs(TileSource& region, int x, int y, int z, const AABB* area,
                             std::vector<AABB>& out) const {
    const Joins j = _joinsAt(region, x, y, z);
    const bool none = !j.north && !j.south && !j.west && !j.east;
    const Vec3 at(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    const auto add = [&](float x0, float z0, float x1, float z1) {
        // The bars are given in cell coordinates and must be moved to world coordinates before
        // they are compared with the area.
        const AABB box = AABB(x0, 0.0f, z0, x1, 1.0f, z1).move(at);
        // Without an area there is nothing to filter by and the bar is added as it is.
        if (area != nullptr) {
            addAABB(box, *area, out);
        } else {
            out.push_back(box);
        }
    };
    // A half bar ends at the middle of the cell, 0.5, whereas the outline box runs on to 0.5625.
    if ((j.west && j.east) || none) {
        add(0.0f, 0.4375f, 1.0f, 0.5625f);
    } else if (j.west) {
        add(0.0f, 0.4375f, 0.5f, 0.5625f);
    } else if (j.east) {
        add(0.5f, 0.4375f, 1.0f, 0.5625f);
    }
    if ((j.north && j.south) || none) {
        add(0.4375f, 0.0f, 0.5625f, 1.0f);
    } else if (j.north) {
        add(0.4375f, 0.0f, 0.5625f, 0.5f);
    } else if (j.south) {
        add(0.4375f, 0.5f, 0.5625f, 1.0f);
    }
}

bool ThinFenceTile::addCollisionShapes(Entity& entity, int x, int y, int z, const AABB* area,
                                       std::vector<AABB>& out) const {
    if (entity.region == nullptr) {
        return false;
    }
    const size_t before = out.size();
    addAABBs(*entity.region, x, y, z, area, out);
    // The list may already hold boxes of other tiles, so only growth shows that this one added
    // any.
    return out.size() != before;
}

bool ThinFenceTile::shouldRenderFace(TileSource& region, int x, int y, int z, int8_t face,
                                     const AABB& shape) const {
    return region.getTile(x, y, z) != id && Tile::shouldRenderFace(region, x, y, z, face, shape);
}

int ThinFenceTile::getResource(Random&, int, int) const {
    // Tile::spawnResources treats 0 as no drop.
    return dropsSelf ? id : 0;
}
