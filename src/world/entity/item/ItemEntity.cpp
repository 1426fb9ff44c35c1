#include "world/entity/item/ItemEntity.h"

#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"

ItemEntity::ItemEntity(TileSource& region, float x, float y, float z, const ItemInstance& item) : item(item) {
    this->region = &region;
    level = region.level;
    dimensionId = region.dimension->id;
    bbWidth = 0.25f;
    bbHeight = 0.25f;
    moveTo(x, y, z, 0.0f, 0.0f);
}

void ItemEntity::tick() {
    if (pickupDelay > 0) {
        --pickupDelay;
    }
    if (throwDelay > 0) {
        --throwDelay;
    }
}

void ExperienceOrb::spawnOrbs(TileSource&, const Vec3&, int32_t) {}
