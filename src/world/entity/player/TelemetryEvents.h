#pragma once

#include "world/level/TileID.h"

#include <json/value.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

class Entity;
class ItemInstance;
class Level;
class LevelData;
class Mob;
class Player;
struct UUID;

// The gameplay events of the local player, one function per kind of event.
// Each does nothing unless the player is the local player and has an event
// manager (Player::getEventing); the events are recorded with that manager,
// which batches them.
//
// Frame thread only.
namespace TelemetryEvents {

// One event as the offline listener keeps it (LocalEventLog): the newest
// kLimit events handed to it.
struct Event {
    std::string name;
    Json::Value properties;
    Json::Value measurements;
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

// How an item was acquired, for fireItemAcquired.
enum AcquisitionMethod : int32_t {
    kAcquiredPickedUp = 1,
    kAcquiredCrafted = 2,
    kAcquiredFromChest = 3,
    kAcquiredFromFurnace = 7,
    kAcquiredFromBrewingStand = 8,
};

// "BlockBroken" (throttled): a tile the player broke, with the carried tool.
void fireBlockBroken(Player& player, FullTile broken);
// "BlockPlaced" (throttled): a tile the player placed.
void fireBlockPlaced(Player& player, FullTile placed);
// A new crafting session for the player's crafting screen of that kind (2
// the crafting table, 3 the stonecutter); records no event.
void startCraftingSession(Player& player, int32_t kind);
// "CraftingSessionCompleted": the crafting screen closed.
void fireCraftingSessionCompleted(Player& player);
// "EndOfDay" once the time of day of the player's dimension passes 0.25,
// unless the daylight cycle of its level is stopped.
void fireEndOfDay(Player& player);
// "ItemAcquired" (throttled): `count` of the stack's item came to the
// player, and how.
void fireItemAcquired(Player& player, const ItemInstance& stack, int32_t count, int32_t method);
// "ItemCrafted" (throttled): a stack the player crafted.
void fireItemCrafted(Player& player, const ItemInstance& crafted);
// "ItemDropped": a stack the player dropped.
void fireItemDropped(Player& player, const ItemInstance& stack);
// "ItemSmelted": a result taken from a furnace and the fuel it burned last.
void fireItemSmelted(Player& player, const ItemInstance& result, const ItemInstance& fuel);
// "ItemUsed" (throttled): a stack the player used, and how.
void fireItemUsed(Player& player, const ItemInstance& stack, int32_t method);
// "MobKilled": `killed` died by `method`; `killer` may be null.
void fireMobKilled(Player& player, Entity* killer, Entity& killed, int32_t method);
// "MobInteracted": the local player did something to a mob (1 fed, 6
// milked or given a bowl, 8 a wolf healed, 9 a creeper ignited).
void fireMobInteracted(Player& player, Mob& mob, int32_t interactionType);
// "PlayerTravelled" (throttled): metres the player moved; first sets the
// common "Biome" to the biome at the player.
void firePlayerTravelled(Player& player, float metres);
// "PortalBuilt": a portal of that type.
void firePortalBuilt(Player& player, int32_t type);
// "PortalUsed": the player went to `dimension`, which becomes the common
// "Dim".
void firePortalUsed(Player& player, int32_t dimension);
// "PotionBrewed": `count` of a potion with an effect taken from a stand.
void firePotionBrewed(Player& player, const ItemInstance& potion, int32_t count);
// "VehicleExited": the straight distance ridden (truncated) and the
// duration of the ride.
void fireVehicleExited(Player& player, float distance, int32_t duration);
// "WorldLoaded": sets "Cheevos", "Mode" and "Dim" from the world first.
void fireWorldLoaded(Player& player, const LevelData& data);
// "AwardAchievement": an achievement the player earned.
void fireAwardAchievement(Player& player, int32_t achievement);
// The common property "Cheevos": whether the player can still earn
// achievements.
void setCheevos(Player& player, bool value);
// "MultiplayerRoundStart": sets "Mode" and "MultiplayerCorrelationId" and
// remembers the round's properties for its end.
void fireMultiplayerRoundStart(Player& player, const Level& level, const UUID& round,
                               const std::string& correlationId);
// "MultiplayerRoundEnd": the round's properties (int 0 without a start) and
// the exit status; forgets the round.
void fireMultiplayerRoundEnd(Player& player, int32_t status);

} // namespace TelemetryEvents
