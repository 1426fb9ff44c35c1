#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class Player;

// What the host takes from a joined player's client, packet by packet, and
// what it judges itself. The host's network handler (ServerNetworkHandler
// and its _moves, _actions and _game files) applies these rules; a new rule
// about what a client may make the host do belongs here, or in the class
// this table names for it. Every packet names the connection's own player,
// or is dropped; floats that are no numbers are dropped.
//
// Login            taken: name, client id, UUID, skin, protocol numbers.
//                  judged: a valid name; no player in play of that name or
//                  that UUID unless its connection went silent; the skin's
//                  size; the logged-in players' limit; the saved record is
//                  the one its client id, UUID and name own.
// MovePlayer       taken: where the player's eyes are, its turn.
//                  judged: y clamped to [kMinY, kMaxY], x and z to kMaxXZ;
//                  kMoves a second; how far and how fast, and in survival
//                  through which tiles and how long in the air
//                  (PlayerMoveCheck, MoveBudget); its ground and its falls,
//                  and where it is put back (ServerPlayer::tookMove).
// MoveEntity       taken: where the boat it steers is.
//                  judged: only the boat whose first rider it is; kMoves a
//                  second; its speed, the tiles in its way, its floating and
//                  falling (VehicleMoveCheck). A minecart's moves are the
//                  host's alone.
// PlayerInput      taken: a riding player's inputs within [-1, 1].
// RemoveBlock      taken: which tile.
//                  judged: reach and sight (ServerPlayer); the world's and
//                  the tile's removal rules; a survival player's breaking
//                  time with what it holds; kBreaks a second; a refused tile
//                  sent back, kCorrections a second.
// UseItem          taken: the tile and face, or a direction; the kind of
//                  item.
//                  judged: the held stack is used, never the packet's; a
//                  use in the air at most once per kUseInAirTicks; a tile
//                  within the game mode's reach from where the host has the
//                  eyes, and in sight; the player's body where the host has
//                  it (its claimed position is not read); kUses a second.
// Interact         taken: the target and the action.
//                  judged: reach and sight.
// Animate          taken: swings, critical hits, a boat's paddles.
//                  judged: kRelays a second; paddles only of the boat it
//                  rides.
// EntityEvent      taken: only that its item is used up (takesEntityEvent);
//                  judged: the use completes once the host's own count of
//                  its time has run out (ServerPlayer::askUseDone). Hurt,
//                  death, revival and the rest are the host's own.
// PlayerAction     taken: the action.
//                  judged: a start of breaking within reach; a sprint only
//                  with the food for it (maySprint); a respawn only for the
//                  dead, into the dimension the host chose at the death
//                  (respawnDimension); relays kRelays a second.
// PlayerEquipment  taken: which slot is held.
//                  judged: what the host knows is in it is shown.
// MobArmorEquipment judged: what the host knows is worn is shown.
// DropItem         taken: the kind of item; judged: only what is held or
//                  loose falls; kDrops a second.
// ContainerSetSlot taken: edits of the inventory, armour or open menu.
//                  judged: only moves of items the host can account for
//                  (ServerPlayer::editSlot, ItemLedger).
// ContainerSetContent taken: hot-bar links; a crafting grid and its result,
//                  made by the host from what is held (ServerPlayer::craft).
// TileEntityData   taken: a sign's text, as SignTileEntity::acceptEdit
//                  allows.
// Text             taken: a chat line under the player's own name, not a
//                  command; judged: kChat a second and its characters
//                  (chatLine).
namespace HostRules {

// What a player may do in the time: `burst` at once, then `perSecond`.
struct Rate {
    double burst;
    double perSecond;
};
constexpr Rate kChat{5.0, 1.0};
constexpr Rate kDrops{10.0, 5.0};
constexpr Rate kUses{10.0, 10.0};
// Breaks of tiles that break at the first hit have no time to wait for.
constexpr Rate kBreaks{10.0, 10.0};
// Tiles sent back to a client for its refused breaks and uses.
constexpr Rate kCorrections{20.0, 20.0};
// A client sends a move a tick, and riding also its vehicle's.
constexpr Rate kMoves{100.0, 60.0};
// What one player makes the host relay to the others, of each kind
// (animations, actions, equipment): a client swings at most every three
// ticks.
constexpr Rate kRelays{20.0, 20.0};

// Positions from clients are held in these.
constexpr float kMinY = -128.0f;
constexpr float kMaxY = 512.0f;
constexpr float kMaxXZ = 30000000.0f;
// The reach of the host's own player, whose client is the host.
constexpr float kHostReach = 12.0f;
constexpr int32_t kUseInAirTicks = 5;
constexpr uint8_t kMaxHotbarSlot = 9;
// Nothing is used on the invisible tile.
constexpr int32_t kInvisibleTile = 95;
// Chat lines are cut at this many code points (the chat screen's own
// limit).
constexpr size_t kMaxChatCodePoints = 160;

// Whether the host takes a client's entity event about its own player.
bool takesEntityEvent(uint8_t event);
// The dimension a dead player respawns in: the one the host chose for it at
// its death.
int32_t respawnDimension(const Player& player);
// Whether the player may start a sprint (PlayerMoveCheck::canSprint).
bool maySprint(Player& player);
// The chat line a client typed as it goes on to everyone from `sender`:
// only what the chat screen types (32 to 126: no control character), cut at
// kMaxChatCodePoints, and no name in angle brackets but the sender's own.
// Empty when nothing is left.
std::string chatLine(const std::string& typed, const std::string& sender);

} // namespace HostRules
