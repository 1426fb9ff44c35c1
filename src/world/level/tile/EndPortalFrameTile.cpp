/*
 * Builds the frame's collision from one or two boxes and picks its texture by face. Data comes
 * from the region at the moment of the call, so placing an eye changes the collision without any
 * state kept in the tile. addCollisionShapes only finds the region and hands over to addAABBs.
 */
#include "world/level/tile/EndPortalFrameTile.h"

#include "world/entity/Entity.h"
#include "world/level/TileSource.h"

namespace {

// Appends `box` when it meets `area`, or whenever there is no area.
void _add(const AABB& box, const AABB* area, std::vector<AABB>& out) {
    if (area != nullptr) {
        Tile::addAABB(box, *area, out);
    } else {
        out.push_back(box);
    }
}

} // namespace

EndPortalFrameTile::EndPortalFrameTile()
    : DirectionalTile(120, *Material::stone), endStoneTexture(_getTextureUVCoordinateSet("end_stone", 0)) {
    for (int i = 0; i < 3; ++i) {
        frameTextures[static_cast<size_t>(i)] = _getTextureUVCoordinateSet("endframee", i);
    }
    solid[this->id] = 0;
    lightBlock[this->id] = kBrightnessMin;
    renderShape = 26;
    setVisualShape(0.0f, 0.0f, 0.0f, 1.0f, kFrameHeight, 1.0f);
}

// Bottom (0) shows end stone, top (1) frame texture 2, and the sides frame texture 1; the data
// plays no part.
const TextureUVSet& EndPortalFrameTile::getTexture(int8_t face, int) const {
    if (face == 1) {
        return frameTextures[2];
    }
    return face == 0 ? endStoneTexture : frameTextures[1];
}

void EndPortalFrameTile::addAABBs(TileSource& region, int x, int y, int z, const AABB* area,
                                  std::vector<AABB>& out) const {
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    const float fz = static_cast<float>(z);
    _add(AABB(fx, fy, fz, fx + 1.0f, fy + kFrameHeight, fz + 1.0f), area, out);
    if ((region.getData(x, y, z) & kEyeBit) != 0) {
        // The eye begins where the frame box ends: at y 64 the frame fills 64 to 64.8125 and the
        // eye 64.8125 to 65.
        _add(AABB(fx + 0.3125f, fy + kFrameHeight, fz + 0.3125f, fx + 0.6875f, fy + 1.0f, fz + 0.6875f), area,
             out);
    }
}

bool EndPortalFrameTile::addCollisionShapes(Entity& entity, int x, int y, int z, const AABB* area,
                                            std::vector<AABB>& out) const {
    // An entity without a region adds no boxes, yet the result is still true.
    if (entity.region != nullptr) {
        addAABBs(*entity.region, x, y, z, area, out);
    }
    return true;
}
