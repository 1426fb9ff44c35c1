#include "world/entity/item/ItemEntity.h"

ItemEntity::ItemEntity(TileSource& region) : Entity(region, false) {
    rendererId = 4;
    bbWidth = 0.25f;
    bbHeight = 0.25f;
    setPos(pos);
}

ItemEntity::ItemEntity(TileSource& region, float x, float y, float z, const ItemInstance& item)
    : ItemEntity(region) {
    this->item = item;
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
