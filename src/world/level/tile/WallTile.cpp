#include "world/level/tile/WallTile.h"

#include "Core/Resources/I18n.h"
#include "world/item/ItemInstance.h"
#include "world/level/tile/TileVariantNames.h"

WallTile::WallTile(const Tile& baseTile) : Tile(139, *baseTile.material) {
    soundType = baseTile.soundType;
    setDestroyTime(baseTile.destroyTime);
    setExplodeable(baseTile.explosionResistance / 3.0f);
    lightBlock[this->id] = kBrightnessMin;
    solid[this->id] = 0;
    renderShape = 32;
    tileKind = kTileKindFence;
}

std::string WallTile::getName(const ItemInstance* stack) const {
    const int aux = stack != nullptr ? stack->aux : 0;
    return I18n::get(descriptionId + "." + TileVariantNames::get(TileVariantNames::WALL, aux) + ".name");
}
