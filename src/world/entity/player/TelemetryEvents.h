#pragma once

#include "world/level/TileID.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class ItemInstance;
class Mob;
class Player;

// The gameplay events of the local player, one function per kind of event.
//
// Stand-in until the platform's event manager exists: the events are kept
// in memory (the newest kLimit, see localLog) and sent nowhere.
//
// Frame thread only.
namespace TelemetryEvents {

// One event as kept: its name, then its values as text.
struct Event {
    std::string name;
    std::vector<std::string> values;
};
constexpr size_t kLimit = 256;
std::deque<Event>& localLog();

// How an item was used, for fireItemUsed.
enum ItemUseMethod : int32_t {
    kUseEquipped = 0,
    kUseEaten = 1,
    kUseDrunk = 3,
    kUseThrown = 4,
    kUseBowShot = 5,
    kUsePlanted = 6,
};

// "BlockPlaced": a tile the player placed.
void fireBlockPlaced(Player& player, FullTile placed);
// "ItemUsed": a stack the player used, and how.
void fireItemUsed(Player& player, const ItemInstance& stack, int32_t method);
// "AwardAchievement": an achievement the player earned.
void fireAwardAchievement(Player& player, int32_t achievement);
// How an item was acquired, for fireItemAcquired.
enum AcquisitionMethod : int32_t {
    kAcquiredPickedUp = 1,
    kAcquiredCrafted = 2,
    kAcquiredFromChest = 3,
    kAcquiredFromFurnace = 7,
    kAcquiredFromBrewingStand = 8,
};
// "ItemAcquired": `count` of the stack's item came to the player, and how.
void fireItemAcquired(Player& player, const ItemInstance& stack, int32_t count, int32_t method);
// "ItemSmelted": a result taken from a furnace and the fuel it burned last.
void fireItemSmelted(Player& player, const ItemInstance& result, const ItemInstance& fuel);
// "PotionBrewed": `count` of a potion with an effect taken from a stand.
void firePotionBrewed(Player& player, const ItemInstance& potion, int32_t count);
// The common property "Cheevos": whether the player can still earn
// achievements.
void setCheevos(Player& player, bool value);
// "ItemDropped": a stack the player dropped.
void fireItemDropped(Player& player, const ItemInstance& stack);
// "PlayerTravelled": metres the player moved.
void firePlayerTravelled(Player& player, float metres);
// "VehicleExited": the distance ridden and the whole seconds of the ride.
void fireVehicleExited(Player& player, float distance, int32_t seconds);
// "MobInteracted": the local player did something to a mob (1 fed, 6
// milked or given a bowl, 8 a wolf healed, 9 a creeper ignited); the mob's
// type and the interaction. Nothing for another player.
void fireMobInteracted(Player& player, Mob& mob, int32_t interactionType);
// The end-of-day check for the player and its level.
void fireEndOfDay(Player& player);
// A new crafting session id for the player's crafting screen of that kind.
void startCraftingSession(Player& player, int32_t kind);

} // namespace TelemetryEvents
