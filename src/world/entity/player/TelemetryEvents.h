#pragma once

#include "world/level/TileID.h"

#include <cstdint>

class ItemInstance;
class Player;

// The gameplay events of the local player, one function per kind of event.
//
// Stand-in until the platform's event manager exists: the functions have
// their real signatures and record nothing.
namespace TelemetryEvents {

// How an item was used, for fireItemUsed.
enum ItemUseMethod : int32_t {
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
// The common property "Cheevos": whether the player can still earn
// achievements.
void setCheevos(Player& player, bool value);
// A new crafting session id for the player's crafting screen of that kind.
void startCraftingSession(Player& player, int32_t kind);

} // namespace TelemetryEvents
