/*
 * Places mob heads in the world and gives each kind its icon and name; the enchanted book's fixed
 * answers sit here as well. The stack's aux value is the kind throughout: it picks the atlas icon,
 * the name key and the SkullType byte. useOn checks the click, stops early on a client, writes the
 * skull tile with the face as its data, then puts kind and turn into the tile entity found there.
 * The item is spent last.
 */
#include "world/item/SkullItem.h"

#include "Core/Math/Mth.h"
#include "Core/Resources/I18n.h"
#include "nbt/CompoundTag.h"
#include "world/entity/player/Player.h"
#include "world/item/ItemIcons.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/material/Material.h"
#include "world/level/tile/SkullTile.h"
#include "world/level/tile/entity/TileEntity.h"

#include <array>

namespace {

constexpr int32_t kSkullTileEntity = 6;

// The atlas entry of each kind's icon; "char" draws as "rowan".
const std::string& _iconName(int type) {
    static const std::array<std::string, 5> kNames = {"skull_skeleton", "skull_wither", "skull_zombie",
                                                      "skull_rowan", "skull_creeper"};
    // A kind outside 0 to 4 falls back to entry 0, so aux 7 draws the skeleton icon instead of
    // reading past the array.
    return kNames[type >= 0 && type < static_cast<int>(kNames.size()) ? static_cast<size_t>(type) : 0];
}

} // namespace

SkullItem::SkullItem(int n) : Item(n) {
    stackedByData = true;
    maxDamage = 0;
}

const TextureUVSet& SkullItem::getIcon(int aux, int, bool) const {
    const TextureAtlasTextureItem& entry = ItemIcons::entry(_iconName(aux));
    return entry.uvCount > 0 ? entry.getUV(0) : icon;
}

bool SkullItem::useOn(ItemInstance& stack, Player& player, int x, int y, int z, int8_t face, float, float,
                      float) const {
    // Face 0, the underside, takes no skull; the bounds leave faces 1 to 5 for the step to the
    // target and for the tile data.
    if (face == 0 || player.region == nullptr || face < 0 || face > 5) {
        return false;
    }
    TileSource& region = *player.region;
    const TileID clicked = region.getTile(x, y, z);
    if (clicked == 0 || Tile::tiles[clicked] == nullptr || !Tile::tiles[clicked]->material->solid) {
        return false;
    }
    const TilePos target = TilePos(x, y, z).relative(face);
    const Tile* skull = Tile::tiles[SkullTile::kId];
    if (skull == nullptr || !skull->mayPlace(region, target.x, target.y, target.z)) {
        return false;
    }
    // A client reports the click as used here, with no tile written and no item spent.
    if (region.level->isClientSide()) {
        return true;
    }
    region.setTileAndData(target.x, target.y, target.z, FullTile(SkullTile::kId, static_cast<uint8_t>(face)),
                          11);
    // Turns the yaw into sixteenths, rounded to the nearest: 90 degrees gives floor(4.5) = 4, and
    // -90 gives floor(-3.5) = -4, which the mask wraps to 12. On a wall the turn stays 0.
    const int rotation = face == 1 ? Mth::floorToInt(player.yRot * 16.0f / 360.0f + 0.5f) & 15 : 0;
    if (TileEntity* entity = region.getTileEntity(target)) {
        if (entity->type == kSkullTileEntity) {
            // Kind and turn go in through the skull's saved form.
            CompoundTag saved;
            entity->save(saved);
            saved.putByte("SkullType", static_cast<int8_t>(stack.aux));
            saved.putByte("Rot", static_cast<int8_t>(rotation));
            entity->load(saved);
        }
        entity->changed = true;
    }
    if (!player.abilities.instabuild) {
        stack.remove(1);
    }
    return true;
}

int SkullItem::getLevelDataForAuxValue(int aux) const {
    return aux;
}

std::string SkullItem::getName(const ItemInstance* stack) const {
    return I18n::get("item.skull." + SkullTile::getTypeName(stack != nullptr ? stack->aux : 0) + ".name");
}

EnchantedBookItem::EnchantedBookItem(int n) : Item(n) {
    maxStackSize = 1;
}

bool EnchantedBookItem::isGlint(const ItemInstance*) const {
    return true;
}

int EnchantedBookItem::getEnchantSlot() const {
    return kEnchantSlotAll;
}

int EnchantedBookItem::getEnchantValue() const {
    return 0;
}
