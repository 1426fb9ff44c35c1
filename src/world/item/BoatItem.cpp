/*
 * Turns boat and minecart items into entities in the world. Both items check the clicked tile, add
 * the entity only on the host, and then use up one item on either side. The boat's aux selects its
 * wood and is limited to 0 to 5 wherever it is used.
 */
#include "world/item/BoatItem.h"

#include "Core/Math/AABB.h"
#include "Core/Resources/I18n.h"
#include "world/entity/item/Boat.h"
#include "world/entity/item/Minecart.h"
#include "world/entity/player/Player.h"
#include "world/item/ItemIcons.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/material/Material.h"
#include "world/level/tile/TileVariantNames.h"

#include <algorithm>

namespace {

constexpr TileID kRail = 66;
constexpr TileID kPoweredRail = 27;

// One fewer unless the player builds instantly; empty at 0.
void _useOne(ItemInstance& stack, const Player& player) {
    if (!player.abilities.instabuild) {
        stack.remove(1);
    }
}

} // namespace

BoatItem::BoatItem(int n) : Item(n), variants(ItemIcons::entry("boat")) {
    maxStackSize = 1;
}

const TextureUVSet& BoatItem::getIcon(int aux, int, bool) const {
    return ItemIcons::clamped(variants, aux, 5);
}

bool BoatItem::useOn(ItemInstance& stack, Player& player, int x, int y, int z, int8_t face, float, float,
                     float) const {
    if (player.region == nullptr) {
        return false;
    }
    TileSource& region = *player.region;
    // Only the top face (1) of a solid tile will do, but a liquid accepts a click on any face.
    if (face != 1 && !region.getMaterial(x, y, z).liquid) {
        return false;
    }
    Level& level = *region.level;
    if (!level.isClientSide()) {
        // The clamp keeps a stack with an odd aux usable: 9 makes a boat of wood 5.
        auto made = std::make_unique<Boat>(region, std::clamp<int>(stack.aux, 0, 5));
        const float yaw = player.getRotation().y + 90.0f;
        // Centres the boat on the clicked column, half a tile above the top of the clicked cell: a
        // click at y 62 puts it at 63.5.
        made->moveTo(x + 0.5f, y + 1.5f, z + 0.5f, yaw, 0.0f);
        made->yRotO = yaw;
        made->motion = Vec3(0.0f, 0.0f, 0.0f);
        made->turnSpeed = 0.0f;
        level.addEntity(std::move(made));
    }
    _useOne(stack, player);
    return true;
}

// Lets the aiming ray stop at liquids, which useOn needs in order to be given a water tile.
bool BoatItem::isLiquidClipItem(int) const {
    return true;
}

std::string BoatItem::getName(const ItemInstance* stack) const {
    // Without a stack the name is that of wood 0. The clamp also keeps the index inside the six
    // names used here.
    const int wood = stack != nullptr ? std::clamp<int>(stack->aux, 0, 5) : 0;
    return I18n::get(descriptionId + "." + TileVariantNames::WOOD[static_cast<size_t>(wood)] + ".name");
}

MinecartItem::MinecartItem(int n) : Item(n) {
    maxStackSize = 1;
}

bool MinecartItem::useOn(ItemInstance& stack, Player& player, int x, int y, int z, int8_t, float, float,
                         float) const {
    if (player.region == nullptr) {
        return false;
    }
    TileSource& region = *player.region;
    const TileID clicked = region.getTile(x, y, z);
    if (clicked != kRail && clicked != kPoweredRail) {
        return false;
    }
    // Looks for entities in the rail's own cell. An occupied rail still counts as a handled use,
    // but no cart is made and no item is spent.
    if (!region.getEntities(nullptr, AABB(x, y, z, x + 1.0f, y + 1.0f, z + 1.0f)).empty()) {
        return true;
    }
    Level& level = *region.level;
    if (!level.isClientSide()) {
        // The cart starts at the centre of the rail's cell.
        level.addEntity(Minecart::createMinecart(region, x + 0.5f, y + 0.5f, z + 0.5f));
    }
    _useOne(stack, player);
    return true;
}
