/*
 * Turns the local player's input into changes of the world. A held break button builds up progress
 * for a survival player until the tile goes, and building and item use on tiles share one path.
 * Breaking leads from the start and continue calls through destroyBlock to _removeBlock, which
 * changes the tile and reports it; building leads through _build to _useItemOn, which can try the
 * tile before the item. The delay counters count calls and not time, so the continue methods
 * expect one call per tick.
 */
#include "game/GameMode.h"

#include "game/Vibration.h"
#include "world/effect/ActiveMobEffect.h"
#include "world/entity/player/Player.h"
#include "world/entity/player/TelemetryEvents.h"
#include "world/item/Item.h"
#include "world/item/ItemInstance.h"
#include "world/level/Level.h"
#include "world/level/SoundPlayer.h"
#include "world/level/TileSource.h"
#include "world/level/material/Material.h"
#include "world/level/net/PacketSender.h"
#include "world/level/net/PlayerPackets.h"
#include "world/level/net/TilePackets.h"
#include "world/level/tile/Tile.h"

#include <cmath>

namespace {

constexpr int32_t kHaste = 3;
constexpr int32_t kMiningFatigue = 4;
constexpr int32_t kInvisibleTile = 95;
constexpr int32_t kUpdateFlags = 11;
constexpr int32_t kAttackProtectedPlayer = 319;
constexpr int32_t kMobBit = 0x100;

bool _isCreative(const Player& player) {
    return player.gameType != 0;
}

// The level's no-breaking rule leaves only leaves and plants breakable.
bool _breakingAllowed(const Level& level, const Tile& tile) {
    return !level.adventureSettings.immutableWorld || &tile == Tile::leaves || &tile == Tile::leaves2 ||
           tile.material == Material::plant;
}

} // namespace

GameMode::GameMode(PacketSender& packetSender, Level* level, SoundPlayer& soundPlayer, Vibration& vibration)
    : packetSender(&packetSender), level(level), vibration(&vibration), soundPlayer(&soundPlayer) {}

GameMode::~GameMode() = default;

bool GameMode::_isClientLevel() const {
    return level != nullptr && level->isClientSide();
}

// The invisible tile is turned down before the player is looked at, so a creative player is
// refused as well. A survival player needs a progress above zero: 0.01 is slow but allowed.
bool GameMode::mayRemove(const Level& level, Player& player, const Tile& tile) {
    if (tile.id == kInvisibleTile) {
        return false;
    }
    if (!_breakingAllowed(level, tile)) {
        return false;
    }
    return _isCreative(player) || tile.getDestroyProgress(player) > 0.0f;
}

// Each effect multiplies the tile's own progress by a power one above its amplifier, so amplifier
// 0 already counts. With a base of 0.1, haste at amplifier 1 gives 0.1 * 1.44 = 0.144 and the tile
// goes after 7 ticks; fatigue at amplifier 0 gives 0.07 and 15 ticks. A base of 0 stays 0.
float GameMode::getProgressPerTick(Player& player, const Tile& tile) {
    float speed = tile.getDestroyProgress(player);
    if (const ActiveMobEffect* haste = player.getEffect(kHaste)) {
        speed *= std::pow(1.2f, static_cast<float>(haste->amplifier + 1));
    }
    if (const ActiveMobEffect* fatigue = player.getEffect(kMiningFatigue)) {
        speed *= std::pow(0.7f, static_cast<float>(fatigue->amplifier + 1));
    }
    return speed;
}

void GameMode::_extinguishAndDestroy(Player& player, int32_t x, int32_t y, int32_t z, int32_t face) {
    if (player.region != nullptr && level != nullptr) {
        level->extinguishFire(*player.region, x, y, z, face);
    }
    destroyBlock(player, x, y, z, face);
}

void GameMode::startDestroyBlock(Player& player, int32_t x, int32_t y, int32_t z, int32_t face) {
    const ItemInstance* carried = player.getCarriedItem();
    if (carried != nullptr && Item::bow != nullptr && carried->item == Item::bow) {
        return;
    }
    if (_isCreative(player)) {
        _extinguishAndDestroy(player, x, y, z, face);
        // The button may still be held after this break, so continueDestroyBlock has to wait: from
        // 5 it counts 4, 3, 2, 1 and breaks again on the fifth call.
        destroyDelay = kDestroyDelay;
        return;
    }
    if (player.region == nullptr) {
        return;
    }
    const TileID id = player.region->getTile(x, y, z);
    const Tile* tile = Tile::tiles[id];
    if (id == 0 || tile == nullptr) {
        return;
    }
    if (destroyProgress == 0.0f) {
        if (_isClientLevel()) {
            PlayerActionPacket start(player.getOrCreateUniqueID(), PlayerActionPacket::StartDestroyBlock,
                                     TilePos(x, y, z), face);
            packetSender->send(start);
        }
        tile->attack(player, x, y, z);
    }
    if (tile->getDestroyProgress(player) >= 1.0f) {
        destroyBlock(player, x, y, z, face);
    }
}

void GameMode::continueDestroyBlock(Player& player, int32_t x, int32_t y, int32_t z, int32_t face) {
    if (_isCreative(player)) {
        if (--destroyDelay > 0) {
            return;
        }
        destroyDelay = kDestroyDelay;
        _extinguishAndDestroy(player, x, y, z, face);
        return;
    }
    // The survival wait takes one call more than the creative one: a delay of 5 uses up five idle
    // calls, and the sixth works on a tile again.
    if (destroyDelay > 0) {
        --destroyDelay;
        return;
    }
    if (player.region == nullptr) {
        return;
    }
    const TilePos pos(x, y, z);
    // startDestroyBlock does not record the position, so the first held tick on a new tile ends up
    // here. It only selects and attacks: a tile at 0.25 per tick goes on the fifth call, one to
    // select it and four to fill the progress.
    if (pos != destroyingBlock) {
        destroyProgress = lastDestroyProgress = 0.0f;
        destroyTicks = 0;
        destroyingBlock = pos;
        if (_isClientLevel()) {
            PlayerActionPacket start(player.getOrCreateUniqueID(), PlayerActionPacket::StartDestroyBlock, pos,
                                     face);
            packetSender->send(start);
        }
        if (const Tile* tile = Tile::tiles[player.region->getTile(pos)]) {
            tile->attack(player, x, y, z);
        }
        return;
    }
    const TileID id = player.region->getTile(pos);
    if (id == 0) {
        return;
    }
    if (const Tile* tile = Tile::tiles[id]) {
        destroyProgress += getProgressPerTick(player, *tile);
        ++destroyTicks;
        // The remainder is 1 at ticks 1, 5, 9 and so on, so the sound starts with the first
        // working tick. A volume of 1 is played as (1 + 1) * 0.125 = 0.25.
        if (destroyTicks % 4 == 1 && soundPlayer != nullptr) {
            const Tile::SoundType& sound = *tile->soundType;
            soundPlayer->play(sound.stepSound, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f,
                              static_cast<float>(z) + 0.5f, (sound.volume + 1.0f) * 0.125f,
                              sound.pitch * 0.5f);
        }
    }
    if (destroyProgress >= 1.0f) {
        destroyBlock(player, x, y, z, face);
        // Without this reset a tile set at the same position would break on the first working tick
        // after the wait. A refused removal resets too, so that tile needs its full time again.
        destroyProgress = lastDestroyProgress = 0.0f;
        destroyTicks = 0;
        destroyDelay = kDestroyDelay;
    }
}

// A creative player keeps the running destroyDelay. For a survival player it is dropped, so a new
// press does not serve the rest of the wait.
void GameMode::stopDestroyBlock(Player& player) {
    if (_isCreative(player)) {
        return;
    }
    if (_isClientLevel()) {
        PlayerActionPacket abort(player.getOrCreateUniqueID(), PlayerActionPacket::AbortDestroyBlock);
        packetSender->send(abort);
    }
    destroyProgress = 0.0f;
    destroyDelay = 0;
}

void GameMode::tick() {
    lastDestroyProgress = destroyProgress;
}

bool GameMode::destroyBlock(Player& player, int32_t x, int32_t y, int32_t z, int32_t face) {
    (void)face;
    if (_isCreative(player)) {
        return _removeBlock(player, x, y, z);
    }
    if (player.region == nullptr) {
        return false;
    }
    // Id and data are read first because the removal overwrites them, while mineBlock and
    // playerDestroy need the old values.
    const TileID id = player.region->getTile(x, y, z);
    const int32_t data = player.region->getData(x, y, z);
    const bool removed = _removeBlock(player, x, y, z);
    const Tile* tile = Tile::tiles[id];
    // Settled before mineBlock can wear the selected stack and _clearEmptySelected can empty its
    // slot, so that it holds for the stack that did the work.
    const bool harvest = tile != nullptr && player.canDestroy(*tile);
    if (ItemInstance* item = player.getSelectedItem(); item != nullptr && item->item != nullptr) {
        item->item->mineBlock(*item, id, x, y, z, &player);
        _clearEmptySelected(player);
    }
    if (removed && harvest) {
        tile->playerDestroy(player, x, y, z, data);
    }
    return removed;
}

bool GameMode::_removeBlock(Player& player, int32_t x, int32_t y, int32_t z) {
    if (player.region == nullptr || level == nullptr) {
        return false;
    }
    TileSource& region = *player.region;
    const TileID id = region.getTile(x, y, z);
    const Tile* tile = Tile::tiles[id];
    if (id == 0 || tile == nullptr) {
        return false;
    }
    if (!_breakingAllowed(*level, *tile)) {
        return false;
    }
    // The call gets only a position, so it has to come while the tile is still there.
    level->addDestroyEffects(region, x, y, z);
    const int32_t data = region.getData(x, y, z);
    const FullTile replacement = tile->playerWillDestroy(player, x, y, z, data);
    if (!region.setTileAndData(x, y, z, replacement, kUpdateFlags)) {
        return false;
    }
    // Id and data travel as one number, with data above the lower twelve bits: id 20 with data 3
    // gives 20 + 3 * 4096 = 12308. Both are the values from before the change.
    level->broadcastLevelEvent(Level::kEventDestroyTile,
                               Vec3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)),
                               id + data * 4096, nullptr);
    tile->destroy(region, x, y, z, data, &player);
    TelemetryEvents::fireBlockBroken(player, FullTile(id, static_cast<uint8_t>(data)));
    if (vibration != nullptr) {
        vibration->vibrate(kVibrationMs);
    }
    PlayerActionPacket broken(player.getOrCreateUniqueID(), PlayerActionPacket::StopDestroyBlock);
    packetSender->send(broken);
    RemoveBlockPacket remove(player.getOrCreateUniqueID(), TilePos(x, y, z));
    packetSender->send(remove);
    return true;
}

// The delay is set whether or not anything was built. From 4 it counts 3, 2, 1 in
// continueBuildBlock, so the fourth held call is the first repeat.
bool GameMode::startBuildBlock(Player& player, int32_t x, int32_t y, int32_t z, int32_t face) {
    const bool result = buildBlock(player, x, y, z, face);
    buildDelay = kBuildDelay;
    return result;
}

void GameMode::continueBuildBlock(Player& player, int32_t x, int32_t y, int32_t z, int32_t face) {
    if (--buildDelay > 0) {
        return;
    }
    buildDelay = kBuildDelay;
    // A repeat places; it never works the tile it meets, which is as often
    // as not the one this very hold placed: a stonecutter or a chest just
    // set down would open under the hand that set it.
    _build(player, x, y, z, face, false);
}

bool GameMode::buildBlock(Player& player, int32_t x, int32_t y, int32_t z, int32_t face) {
    return _build(player, x, y, z, face, true);
}

bool GameMode::_build(Player& player, int32_t x, int32_t y, int32_t z, int32_t face, bool useTile) {
    ItemInstance* item = player.getSelectedItem();
    const Vec3 hit = level != nullptr ? level->hitResult.pos : Vec3();
    const bool used = _useItemOn(player, item, TilePos(x, y, z), face, hit, useTile);
    if (used) {
        player.swing();
        _clearEmptySelected(player);
    }
    return used;
}

bool GameMode::useItemOn(Player& player, ItemInstance* item, const TilePos& pos, int32_t face,
                         const Vec3& hit) {
    return _useItemOn(player, item, pos, face, hit, true);
}

bool GameMode::_useItemOn(Player& player, ItemInstance* item, const TilePos& pos, int32_t face,
                          const Vec3& hit, bool useTile) {
    const Vec3 offset(hit.x - static_cast<float>(pos.x), hit.y - static_cast<float>(pos.y),
                      hit.z - static_cast<float>(pos.z));
    // Sent before the local use, so that the packet carries the stack as it was before useOn can
    // lower its count.
    if (_isClientLevel()) {
        UseItemPacket use(pos, static_cast<uint8_t>(face), ItemInstance::fromPointer(item), player.getPos(),
                          hit);
        packetSender->send(use);
    }
    if (player.region == nullptr) {
        return false;
    }
    const TileID id = player.region->getTile(pos);
    if (id == kInvisibleTile) {
        return false;
    }
    // Sneaking skips the tile's own use and goes straight to the item. A tile that returns true
    // ends the action, and the item stays unused.
    if (useTile && !player.isSneaking() && id != 0) {
        if (const Tile* tile = Tile::tiles[id]; tile != nullptr && tile->use(player, pos.x, pos.y, pos.z)) {
            return true;
        }
    }
    if (item == nullptr || item->item == nullptr) {
        return false;
    }
    // Taken before the use and put back for a creative player: a stack of 1 that drops to 0 is 1
    // again before _clearEmptySelected looks at it, so its slot is kept.
    const uint8_t count = item->count;
    const int16_t aux = item->aux;
    const bool used =
        item->useOn(player, pos.x, pos.y, pos.z, static_cast<int8_t>(face), offset.x, offset.y, offset.z);
    if (_isCreative(player)) {
        item->count = count;
        item->aux = aux;
    }
    return used;
}

// The stack is copied first because use may alter it in place, and the packet sent afterwards has
// to describe what was used. The result is true if another stack object comes back or the count
// differs: 3 to 2 gives true, a change of aux alone gives false.
bool GameMode::useItem(Player& player, ItemInstance& item) {
    const ItemInstance before = item;
    const uint8_t count = item.count;
    bool changed = false;
    if (item.item != nullptr) {
        ItemInstance& result = item.item->use(item, player);
        changed = &result != &item || result.count != count;
    }
    if (_isClientLevel()) {
        UseItemPacket use(before, player.getViewVector(1.0f));
        packetSender->send(use);
    }
    return changed;
}

bool GameMode::interact(Player& player, Entity& target) {
    return player.interact(target);
}

void GameMode::attack(Player& player, Entity& target) {
    if (level != nullptr) {
        const int32_t type = target.getEntityTypeId();
        if (level->adventureSettings.noPvP && type == kAttackProtectedPlayer) {
            return;
        }
        // Type 319 is 0x13F and so carries the 0x100 bit itself: noPvM stops attacks on it too,
        // even when noPvP is off.
        if (level->adventureSettings.noPvM && (type & kMobBit) != 0) {
            return;
        }
    }
    player.attack(target);
}

float GameMode::getPickRange(const Player* player, int32_t inputMode) const {
    if (inputMode == kInputMouseAndKeyboard) {
        return 5.7f;
    }
    if (inputMode == kInputGamePad) {
        return 5.6f;
    }
    return player != nullptr && !_isCreative(*player) ? 5.0f : 12.0f;
}

void GameMode::releaseUsingItem(Player& player) {
    const ItemInstance* carried = player.getCarriedItem();
    if (!_isCreative(player) || carried == nullptr || carried->item == nullptr) {
        _release(player);
        return;
    }
    // Item type and aux are noted here because the release can change the stack behind the
    // pointer. The selected stack is fetched again afterwards, and aux goes back only if it still
    // holds this item: 10 raised to 11 becomes 10 again.
    const Item* type = carried->item;
    const int16_t aux = carried->aux;
    _release(player);
    if (ItemInstance* now = player.getSelectedItem(); now != nullptr && now->item == type) {
        now->aux = aux;
    }
}

void GameMode::_release(Player& player) {
    if (_isClientLevel()) {
        PlayerActionPacket release(player.getOrCreateUniqueID(), PlayerActionPacket::ReleaseUseItem);
        packetSender->send(release);
    }
    // releaseUsing reads the stack in use and its duration, so it has to come before stopUsingItem
    // ends that use.
    if (!player.itemInUse.isNull() && player.itemInUse.item != nullptr) {
        player.itemInUse.item->releaseUsing(player.itemInUse, player, player.itemUseDuration);
    }
    player.stopUsingItem();
}

// A link maps a selectable slot to a container slot. An emptied stack is cleared only if its link
// is at least links.size() and inside the container: with 9 links, slot 9 can be cleared, slot 8
// or a negative link cannot.
void GameMode::_clearEmptySelected(Player& player) {
    Inventory& inventory = player.inventory;
    const int32_t selected = inventory.selectedSlot;
    if (selected < 0 || selected >= static_cast<int32_t>(inventory.links.size())) {
        return;
    }
    const int32_t slot = inventory.links[static_cast<size_t>(selected)];
    ItemInstance* stack = inventory.getLinked(selected);
    if (stack != nullptr && stack->count == 0 && slot >= static_cast<int32_t>(inventory.links.size()) &&
        slot < inventory.getContainerSize()) {
        inventory.clearSlot(slot);
    }
}
