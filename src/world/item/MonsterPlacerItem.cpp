/*
 * Turns the aux value of a stack into a mob, an icon and a name. Using the egg goes one of two
 * ways: a clicked mob spawner is given the new type, while any other tile leads to spawnMobAt,
 * which builds the mob and hands it to the level. The egg is spent only when that call reports
 * success. The icons are collected at construction, so drawing needs just a short search for the
 * slot.
 */
#include "world/item/MonsterPlacerItem.h"

#include "Core/Resources/I18n.h"
#include "world/entity/EntityFactory.h"
#include "world/entity/Mob.h"
#include "world/entity/player/Player.h"
#include "world/item/ItemIcons.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/Spawner.h"
#include "world/level/TileSource.h"
#include "world/level/tile/entity/MobSpawnerTileEntity.h"

namespace {

constexpr TileID kMobSpawner = 52;
constexpr TileID kFence = 85;
constexpr TileID kNetherFence = 113;

struct EggIcon {
    int type;
    int variant;
};

// Slots 1 to 21 in order; slot 0 (the chicken and any other type) takes
// variant 0.
constexpr std::array<EggIcon, 21> kEggIcons = {{
    {11, 1},  {12, 2},  {13, 3},  {14, 4},  {16, 5},  {33, 6},  {38, 7},
    {39, 8},  {34, 9},  {37, 10}, {35, 11}, {32, 12}, {36, 13}, {15, 14},
    {17, 15}, {22, 16}, {19, 18}, {41, 19}, {42, 20}, {43, 21}, {40, 22},
}};

size_t _slotOf(int type) {
    for (size_t i = 0; i < kEggIcons.size(); ++i) {
        if (kEggIcons[i].type == type) {
            // The slot is the row number plus one, not the picture variant: type 19 is in row 16
            // and so takes slot 17, which holds variant 18. The 21 rows and slot 0 fill the 22
            // icons exactly, so a new row needs a larger array.
            return i + 1;
        }
    }
    return 0;
}

} // namespace

MonsterPlacerItem::MonsterPlacerItem(int n) : Item(n) {
    stackedByData = true;
    maxDamage = 0;
    icons[0] = ItemIcons::variant("spawn_egg", 0);
    for (size_t i = 0; i < kEggIcons.size(); ++i) {
        icons[i + 1] = ItemIcons::variant("spawn_egg", kEggIcons[i].variant);
    }
}

const TextureUVSet& MonsterPlacerItem::getIcon(int aux, int, bool) const {
    return icons[_slotOf(aux)];
}

bool MonsterPlacerItem::useOn(ItemInstance& stack, Player& player, int x, int y, int z, int8_t face, float,
                              float, float) const {
    if (player.region == nullptr || player.level == nullptr || player.level->isClientSide()) {
        // On a client the use counts as handled, but nothing is changed there; the tile and the
        // mob are left to the host.
        return true;
    }
    TileSource& region = *player.region;
    const TileID clicked = region.getTile(x, y, z);
    if (clicked == kMobSpawner) {
        // A loaded tile entity of another kind may sit here: only a spawner's
        // is retargeted.
        TileEntity* entity = region.getTileEntity(x, y, z);
        if (auto* spawner = TileEntity::as<MobSpawnerTileEntity>(entity)) {
            spawner->spawner->setEntityId(static_cast<EntityType>(stack.aux));
            spawner->changed = true;
        } else if (entity == nullptr) {
            region.setTileAndData(x, y, z, FullTile::AIR, 11);
        }
        // The egg is kept after use on a spawner, as consumeItem is only reached further down.
        return true;
    }
    const TilePos target = TilePos(x, y, z).relative(face);
    // Fences collide half a tile higher than their cell, so a mob set on top needs the same lift:
    // a fence at y 64 clicked on face 1 gives 65 + 0.5 = 65.5.
    const float offset = (face == 1 && clicked == kFence) || clicked == kNetherFence ? 0.5f : 0.0f;
    if (spawnMobAt(region, stack.aux, target.x + 0.5f, target.y + offset, target.z + 0.5f)) {
        player.consumeItem(stack);
    }
    return true;
}

bool MonsterPlacerItem::isLiquidClipItem(int aux) const {
    return aux == kSquid;
}

std::string MonsterPlacerItem::getName(const ItemInstance* stack) const {
    const int type = stack != nullptr ? stack->aux : 0;
    return I18n::get("item.monsterPlacer." + EntityFactory::getEntityNameKey(static_cast<EntityType>(type)) +
                     ".name");
}

bool MonsterPlacerItem::spawnMobAt(TileSource& region, int type, float x, float y, float z) {
    std::unique_ptr<Mob> mob =
        EntityFactory::createSpawnedEntity(static_cast<EntityType>(type), region, Vec3(x, y, z));
    // A type with no mob gives null and ends here, before anything is added; useOn then leaves the
    // stack alone.
    if (mob == nullptr || region.level == nullptr) {
        return false;
    }
    mob->_resetAttributeValues();
    mob->persistent = true;
    mob->moveTo(x, y, z, region.level->random.nextFloat() * 360.0f, 0.0f);
    mob->playAmbientSound();
    // Ownership passes to the spawner here, and mob is empty afterwards, so position, persistence
    // and sound all have to be dealt with first.
    return region.level->getSpawner().addMob(std::move(mob), true);
}
