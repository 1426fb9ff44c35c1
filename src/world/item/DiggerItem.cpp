/*
 * Gives pickaxe, shovel and hatchet their mining speed, attack damage, wear and repair rules from
 * a Tier and a list of tiles. The base constructor takes the tier's numbers, and each tool then
 * fills its own list through setTiles, which _suits later reads by tile id. Pickaxe and hatchet
 * widen that list by material. The ToolItems helpers add the damage line to hover texts and play
 * the sound of a turned tile.
 */
#include "world/item/DiggerItem.h"

#include "Core/Resources/I18n.h"
#include "util/Util.h"
#include "world/entity/player/Player.h"
#include "world/item/ItemInstance.h"
#include "world/item/enchanting/EnchantHelper.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/material/Material.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/TopSnowTile.h"

#include <initializer_list>

namespace {

constexpr int kDiggingEnchant = 15;
constexpr int kSharpnessEnchant = 9;
constexpr TileID kGrass = 2;
constexpr TileID kSnowLayer = 78;
constexpr TileID kSnowBlock = 80;
constexpr TileID kGrassPath = 198;

std::vector<const Tile*> _tilesOf(std::initializer_list<int> ids) {
    std::vector<const Tile*> list;
    for (const int id : ids) {
        // Ids without a tile are skipped. The tiles must therefore be registered before the tools
        // are built, or they are missing from the list for good.
        if (const Tile* tile = Tile::tiles[static_cast<size_t>(id)]) {
            list.push_back(tile);
        }
    }
    return list;
}

} // namespace

namespace ToolItems {

void appendAttackDamageLine(std::string& out, const ItemInstance& stack, int attackDamage) {
    // Each sharpness level adds 1.25: damage 6 at level 2 reads 8.5.
    const float damage = static_cast<float>(attackDamage) +
                         1.25f * static_cast<float>(EnchantHelper::getEnchantLevel(kSharpnessEnchant, stack));
    // The section sign codes colour the line blue and, at its end, reset the style so that later
    // text does not inherit it.
    out += "\n\n\u00a79+";
    out += Util::toStringTruncated(damage);
    out += " ";
    out += I18n::get("attribute.name.generic.attackDamage");
    out += "\u00a7r";
}

void playTurnSound(TileSource& region, const Tile* tile, int x, int y, int z) {
    if (tile == nullptr) {
        return;
    }
    const Tile::SoundType& sound = *tile->soundType;
    // Louder and lower than the plain step: volume 1 stays 1, volume 0.5 becomes 0.75, and pitch 1
    // becomes 0.8.
    region.level->playSound(x + 0.5f, y + 0.5f, z + 0.5f, sound.stepSound, (sound.volume + 1.0f) * 0.5f,
                            sound.pitch * 0.8f);
}

} // namespace ToolItems

DiggerItem::DiggerItem(int n, int baseDamage, const Tier& tier, const std::vector<const Tile*>& list)
    : Item(n), speed(tier.speed), tier(&tier), attackDamage(baseDamage + tier.damage) {
    setTiles(list);
    maxStackSize = 1;
    maxDamage = static_cast<int16_t>(tier.uses);
}

float DiggerItem::getEfficiencyMultiplier(const ItemInstance* stack) {
    if (stack == nullptr) {
        return 1.0f;
    }
    const int level = EnchantHelper::getEnchantLevel(kDiggingEnchant, *stack);
    if (level <= 0) {
        return 1.0f;
    }
    float multiplier = 1.3f;
    // Each level past the first squares the multiplier: 1.3, 1.69, then about 2.86 at level 3.
    for (int i = 1; i < level; ++i) {
        multiplier *= multiplier;
    }
    return multiplier;
}

void DiggerItem::setTiles(const std::vector<const Tile*>& list) {
    // Cleared first, so a second call replaces the list instead of adding to it.
    effective.fill(0);
    for (const Tile* tile : list) {
        effective[tile->id] = 1;
    }
    tiles = list;
}

bool DiggerItem::_suits(const Tile& tile) const {
    return effective[tile.id] != 0;
}

float DiggerItem::getDestroySpeed(ItemInstance* stack, const Tile* tile) const {
    // An unsuited tile gets 1 whatever the tier or enchantment; those count only for tiles in the
    // list.
    if (tile == nullptr || !_suits(*tile)) {
        return 1.0f;
    }
    return getEfficiencyMultiplier(stack) * speed;
}

int DiggerItem::getAttackDamage() const {
    return attackDamage;
}

void DiggerItem::hurtEnemy(ItemInstance& stack, Mob*, Mob* attacker) const {
    if (attacker != nullptr) {
        // A hit costs two points of wear, a mined block one. With no mob to charge, neither costs
        // any.
        stack.applyWear(2, *attacker);
    }
}

bool DiggerItem::mineBlock(ItemInstance& stack, TileID, int, int, int, Mob* miner) const {
    if (miner != nullptr) {
        stack.applyWear(1, *miner);
    }
    return true;
}

bool DiggerItem::isValidRepairItem(const ItemInstance&, const ItemInstance& repairItem) const {
    return tier->isRepairItem(repairItem);
}

int DiggerItem::getEnchantValue() const {
    return tier->enchantValue;
}

bool DiggerItem::isHandEquipped() const {
    return true;
}

void DiggerItem::getFormattedHoverText(std::string& out, const ItemInstance& stack) const {
    Item::getFormattedHoverText(out, stack);
    ToolItems::appendAttackDamageLine(out, stack, attackDamage);
}

PickaxeItem::PickaxeItem(int n, const Tier& tier) : DiggerItem(n, 2, tier, {}) {
    setTiles(_tilesOf({4, 43, 44, 1, 24, 48, 15, 42, 16, 41, 14, 56, 57, 79, 21, 22, 73, 74}));
}

float PickaxeItem::getDestroySpeed(ItemInstance* stack, const Tile* tile) const {
    if (tile == nullptr) {
        return 1.0f;
    }
    // Metal and stone tiles are fast even when they are not in the list.
    if (tile->material == Material::metal || tile->material == Material::stone || _suits(*tile)) {
        return getEfficiencyMultiplier(stack) * speed;
    }
    return 1.0f;
}

bool PickaxeItem::canDestroySpecial(const Tile* tile) const {
    if (tile == nullptr) {
        return false;
    }
    // These ids are decided by tier level before material is looked at: a level 1 pickaxe gets
    // true for 15 but false for 56, stone or not. Tiles not named here need only the material.
    switch (tile->id) {
    case 49:
    case 246: return tier->level == 3;
    case 57:
    case 56:
    case 41:
    case 14:
    case 73:
    case 74: return tier->level >= 2;
    case 42:
    case 15:
    case 22:
    case 21: return tier->level >= 1;
    default: return tile->material == Material::stone || tile->material == Material::metal;
    }
}

int PickaxeItem::getEnchantSlot() const {
    return 1024;
}

ShovelItem::ShovelItem(int n, const Tier& tier) : DiggerItem(n, 1, tier, {}) {
    setTiles(_tilesOf({2, 3, 12, 13, 78, 80, 82, 60, 110}));
}

bool ShovelItem::canDestroySpecial(const Tile* tile) const {
    return tile != nullptr && (tile->id == kSnowLayer || tile->id == kSnowBlock);
}

bool ShovelItem::useOn(ItemInstance& stack, Player& player, int x, int y, int z, int8_t face, float, float,
                       float) const {
    if (player.region == nullptr || face == 0) {
        return false;
    }
    TileSource& region = *player.region;
    // The tile above must be air, or the shovel does nothing.
    if (region.getTile(x, y + 1, z) != 0) {
        return false;
    }
    const TileID id = region.getTile(x, y, z);
    if (id != kGrass && id != kSnowBlock && id != kSnowLayer) {
        return false;
    }
    const bool client = region.level->isClientSide();
    // Grass sounds like the path it turns into, snow like itself.
    ToolItems::playTurnSound(region, Tile::tiles[id == kGrass ? kGrassPath : id], x, y, z);
    stack.applyWear(1, player);
    // The client plays the sound and wears the tool, but leaves drops and tile changes to the
    // server.
    if (client) {
        return true;
    }
    if (id == kGrass) {
        region.setTile(x, y, z, kGrassPath, 11);
        return true;
    }
    // Read while the snow still stands, since both the drops and the tile beneath depend on it.
    const int data = region.getData(x, y, z);
    if (const Tile* snow = Tile::tiles[id]) {
        snow->spawnResources(region, x, y, z, data, 1.0f, 0);
    }
    // A snow layer may give back a tile it covered; a snow block leaves air.
    const FullTile under =
        id == kSnowLayer ? TopSnowTile::getRecoverableTile(region, TilePos(x, y, z), data) : FullTile::AIR;
    region.setTileAndData(x, y, z, under, 11);
    return true;
}

int ShovelItem::getEnchantSlot() const {
    return 2048;
}

HatchetItem::HatchetItem(int n, const Tier& tier) : DiggerItem(n, 3, tier, {}) {
    setTiles(_tilesOf({5, 47, 17, 162, 54, 157, 158}));
}

float HatchetItem::getDestroySpeed(ItemInstance* stack, const Tile* tile) const {
    if (tile == nullptr) {
        return 1.0f;
    }
    // Wooden tiles are fast by material, the rest only by the list.
    if (tile->material == Material::wood || _suits(*tile)) {
        return getEfficiencyMultiplier(stack) * speed;
    }
    return 1.0f;
}

int HatchetItem::getEnchantSlot() const {
    // A single bit, apart from the pickaxe's 1024 and the shovel's 2048.
    return 512;
}
