#include "world/level/tile/BrewingStandTile.h"

#include "world/entity/Entity.h"

BrewingStandTile::BrewingStandTile()
    : EntityTile(117, *Material::metal), random(_clockSeed()),
      baseTexture(_getTextureUVCoordinateSet("brewing_stand_base", 0)) {
    texture = _getTextureUVCoordinateSet("brewing_stand", 0);
    solid[this->id] = 0;
    lightBlock[this->id] = kBrightnessMin;
    renderShape = 25;
    renderLayer = 4;
    tileEntityType = 8;
}

void BrewingStandTile::addAABBs(TileSource&, int x, int y, int z, const AABB* area,
                                std::vector<AABB>& out) const {
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    const float fz = static_cast<float>(z);
    const AABB boxes[] = {
        AABB(fx + 0.4375f, fy, fz + 0.4375f, fx + 0.5625f, fy + 0.875f, fz + 0.5625f), // the rod
        AABB(fx, fy, fz, fx + 1.0f, fy + 0.125f, fz + 1.0f),                           // the base plate
    };
    for (const AABB& box : boxes) {
        if (area != nullptr) {
            addAABB(box, *area, out);
        } else {
            out.push_back(box);
        }
    }
}

bool BrewingStandTile::addCollisionShapes(Entity& entity, int x, int y, int z, const AABB* area,
                                          std::vector<AABB>& out) const {
    if (entity.region != nullptr) {
        addAABBs(*entity.region, x, y, z, area, out);
    }
    return true;
}
