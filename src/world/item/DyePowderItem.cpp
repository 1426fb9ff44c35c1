/*
 * Gives a dye its uses by the stack's aux value. useOn handles the two aux values that act on
 * tiles, fertilizing and planting cocoa, and refuses the rest; interactEnemy recolours sheep and
 * wolves. Both take an item from the stack only after the world or the animal has changed, so a
 * refused use is free. Icon and name are chosen by the same aux value.
 */
#include "world/item/DyePowderItem.h"

#include "Core/Resources/I18n.h"
#include "world/entity/animal/Sheep.h"
#include "world/entity/animal/Wolf.h"
#include "world/entity/player/Player.h"
#include "world/item/DyeColorNames.h"
#include "world/item/ItemIcons.h"
#include "world/item/ItemInstance.h"
#include "world/level/TileSource.h"
#include "world/level/tile/Tile.h"

#include <algorithm>

namespace {

constexpr TileID kLog = 17;
constexpr TileID kCocoa = 127;

} // namespace

// The aux value carries the colour, so stacks are kept apart by it and the item has no wear.
DyePowderItem::DyePowderItem(int n) : Item(n), variants(ItemIcons::entry("dye_powder")) {
    stackedByData = true;
    maxDamage = 0;
}

const TextureUVSet& DyePowderItem::getIcon(int aux, int, bool) const {
    return ItemIcons::clamped(variants, aux, 15);
}

bool DyePowderItem::useOn(ItemInstance& stack, Player& player, int x, int y, int z, int8_t face, float clickX,
                          float clickY, float clickZ) const {
    if (player.region == nullptr) {
        return false;
    }
    TileSource& region = *player.region;
    if (stack.aux == kBoneMeal) {
        const Tile* tile = Tile::tiles[region.getTile(x, y, z)];
        // The tile decides whether it can grow; a refusal leaves the stack as it was.
        if (tile == nullptr || !tile->onFertilized(region, x, y, z)) {
            return false;
        }
        player.consumeItem(stack);
        return true;
    }
    if (stack.aux != kCocoaBeans) {
        return false;
    }
    // The low two bits of the log's data are its wood and 3 is jungle, so data 7 passes as well as
    // 3. Faces 2 to 5 are the sides; top and bottom are refused.
    if (region.getTile(x, y, z) != kLog || (region.getData(x, y, z) & 3) != 3 || face < 2 || face > 5) {
        return false;
    }
    const TilePos target = TilePos(x, y, z).relative(face);
    // An occupied spot still reports the click as handled, but plants nothing and costs nothing.
    if (region.getTile(target) != 0) {
        return true;
    }
    const Tile* cocoa = Tile::tiles[kCocoa];
    if (cocoa == nullptr) {
        return false;
    }
    const int data =
        cocoa->getPlacementDataValue(player, target.x, target.y, target.z, face, clickX, clickY, clickZ, 0);
    region.setTileAndData(target.x, target.y, target.z, FullTile(kCocoa, static_cast<uint8_t>(data)), 11);
    player.consumeItem(stack);
    return true;
}

void DyePowderItem::interactEnemy(ItemInstance& stack, Mob* target, Player* player) const {
    if (target == nullptr) {
        return;
    }
    // Dye numbers run opposite to wool colours: aux 15 gives colour 0, aux 1 gives 14.
    const int color = 15 - stack.aux;
    if (target->getEntityTypeId() == Sheep::kType) {
        auto* sheep = dynamic_cast<Sheep*>(target);
        // A sheared sheep, or one that already has the colour, returns here before the dye is
        // spent.
        if (sheep == nullptr || sheep->isSheared() || sheep->getColor() == color) {
            return;
        }
        sheep->setColor(color);
    } else if (target->getEntityTypeId() == Wolf::kType) {
        auto* wolf = dynamic_cast<Wolf*>(target);
        if (wolf == nullptr || !wolf->isTame() || wolf->getCollarColor() == color) {
            return;
        }
        wolf->setCollarColor(color);
    } else {
        return;
    }
    // Without a player the animal is still coloured, but nothing is consumed.
    if (player != nullptr) {
        player->consumeItem(stack);
    }
}

bool DyePowderItem::isDye() const {
    return true;
}

std::string DyePowderItem::getName(const ItemInstance* stack) const {
    // Clamping keeps the array index valid: aux 20 reads entry 15, a negative aux or a null stack
    // entry 0.
    const int aux = stack != nullptr ? std::clamp<int>(stack->aux, 0, 15) : 0;
    return I18n::get(descriptionId + "." + DyeColorNames[static_cast<size_t>(aux)] + ".name");
}
