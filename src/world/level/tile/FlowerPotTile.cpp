/*
 * Keeps the plant in the pot's tile entity, while the tile itself handles planting, support and
 * drops. use fills an empty pot, neighborChanged breaks it when its support goes, and onRemove
 * drops whatever plant the tile entity still holds. That last step is why playerWillDestroy
 * empties the pot for creative players: no plant is then left to drop.
 */
#include "world/level/tile/FlowerPotTile.h"

#include "world/entity/player/Player.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/tile/entity/FlowerPotTileEntity.h"

namespace {

constexpr int kFern = 2;

} // namespace

FlowerPotTile::FlowerPotTile() : EntityTile(kId, "flower_pot", *Material::decoration) {
    setVisualShape(0.3125f, 0.0f, 0.3125f, 0.6875f, 0.375f, 0.6875f);
    solid[this->id] = 0;
    lightBlock[this->id] = kBrightnessMin;
    translucency[this->id] = 0.5f;
    renderShape = 42;
    renderLayer = 4;
    tileEntityType = FlowerPotTileEntity::kType;
}

bool FlowerPotTile::acceptsPlant(int tileId, int aux) {
    switch (tileId) {
    case 37: // yellow flower
    case 38: // red flower
    case 81: // cactus
    case 39: // brown mushroom
    case 40: // red mushroom
    case 6:  // sapling
    case 32: // dead bush
        return true;
    // Aux tells the kinds of id 31 apart, so it has to be checked along with the id.
    case 31: return aux == kFern; // tall grass: the fern only
    default: return false;
    }
}

bool FlowerPotTile::mayPlace(TileSource& region, int x, int y, int z) const {
    return mayPlace(region, x, y, z, 0);
}

// The face is ignored, so both overloads give the same answer. The cell must be air or
// replaceable, below y 128, and stand on a solid tile.
bool FlowerPotTile::mayPlace(TileSource& region, int x, int y, int z, int8_t) const {
    const TilePos pos(x, y, z);
    return (region.getTile(pos) == 0 || region.getMaterial(pos).replaceable) && y < 128 &&
           canSurvive(region, x, y, z);
}

bool FlowerPotTile::canSurvive(TileSource& region, int x, int y, int z) const {
    const TileID below = region.getTile(TilePos(x, y - 1, z));
    // The id and the null test come first; only then is the solid table consulted.
    return below != 0 && tiles[below] != nullptr && solid[below] != 0;
}

void FlowerPotTile::neighborChanged(TileSource& region, int x, int y, int z, int, int, int) const {
    if (region.isTopSolidBlocking(TilePos(x, y - 1, z))) {
        return;
    }
    // The plant data has to be read while the pot is still there, before the tile is set to air
    // below.
    const auto* pot = TileEntity::as<FlowerPotTileEntity>(region.getTileEntity(x, y, z));
    spawnResources(region, x, y, z, pot != nullptr ? pot->getPlantData() : 0, 1.0f, 0);
    region.setTileAndData(x, y, z, FullTile::AIR, kUpdateAll);
}

bool FlowerPotTile::use(Player& player, int x, int y, int z) const {
    // The client reports the use as handled and changes nothing; planting is left to the host.
    if (player.level->isClientSide()) {
        return true;
    }
    ItemInstance* carried = player.getSelectedItem();
    // A stack that has no tile cannot be planted.
    if (carried == nullptr || carried->tile == nullptr || player.region == nullptr) {
        return false;
    }
    auto* pot = TileEntity::as<FlowerPotTileEntity>(player.region->getTileEntity(x, y, z));
    // A pot that already holds a plant refuses another, and the player keeps the item.
    if (pot == nullptr || pot->getPlant() != nullptr || !acceptsPlant(carried->tile->id, carried->aux)) {
        return false;
    }
    pot->setPlant(carried->tile, carried->aux);
    // Data 1 is written once the tile entity holds the plant, so whatever this update reaches
    // already finds it there.
    player.region->setTileAndData(x, y, z, FullTile(id, 1), kUpdateAll | kUpdatePassThrough);
    // Creative players plant without using up the item.
    if (!player.abilities.instabuild) {
        carried->remove(1);
    }
    return true;
}

FullTile FlowerPotTile::playerWillDestroy(Player& player, int x, int y, int z, int) const {
    if (player.abilities.instabuild && player.region != nullptr) {
        if (auto* pot = TileEntity::as<FlowerPotTileEntity>(player.region->getTileEntity(x, y, z))) {
            pot->setPlant(nullptr, 0);
        }
    }
    return FullTile::AIR;
}

void FlowerPotTile::onRemove(TileSource& region, int x, int y, int z) const {
    const auto* pot = TileEntity::as<FlowerPotTileEntity>(region.getTileEntity(x, y, z));
    if (pot != nullptr && pot->getPlant() != nullptr) {
        // Drops a single item rebuilt from the stored tile and its data, so a fern comes back as a
        // fern.
        popResource(region, x, y, z, ItemInstance(*pot->getPlant(), 1, pot->getPlantData()));
    }
}

int FlowerPotTile::getResource(Random&, int, int) const {
    return kFlowerPotItem;
}

Tile& FlowerPotTile::init() {
    // Registers the pot under its id, where lookups through the tiles table find it.
    tiles[id] = this;
    _updatePlain();
    return *this;
}
