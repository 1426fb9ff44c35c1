/*
 * Lets entities pass through the web while it can still be aimed at, and leaves the slowing itself
 * to the entity that is inside.
 */
#include "world/level/tile/WebTile.h"

#include "world/entity/Entity.h"

WebTile::WebTile() : Tile(30, "web", *Material::web) {
    solid[this->id] = 0;
    renderLayer = 4;
    renderShape = 1;
}

const AABB& WebTile::getAABB(TileSource&, int x, int y, int z, AABB& buffer, int, bool picking, int) const {
    // Collision queries get a default box, so nothing is stopped at the edge and entities can get
    // inside, where entityInside acts on them.
    if (!picking) {
        buffer = AABB();
        return buffer;
    }
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    const float fz = static_cast<float>(z);
    buffer = AABB(fx, fy, fz, fx + 1.0f, fy + 1.0f, fz + 1.0f);
    return buffer;
}

void WebTile::entityInside(TileSource&, int, int, int, Entity& entity) const {
    entity.makeStuckInWeb();
}

int WebTile::getResource(Random&, int, int) const {
    return kString;
}
