#pragma once

#include "Core/Math/TilePos.h"
#include "Core/Math/Vec3.h"
#include "RakNet/RakNetTypes.h"
#include "network/HostRules.h"
#include "network/NetEventCallback.h"
#include "world/entity/EntityTypes.h"
#include "world/level/LevelListener.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

class Boat;
class GameMode;
class IRakNetInstance;
class Kubrin;
class Level;
class Player;
class Packet;
class PacketSender;
class ServerPlayer;
class SkinInfoFactory;

// The host side of the protocol over the hosted level: admits players,
// hands them the world and applies what they do. A listener of its level
// from construction to destruction, so the level must outlive it. Owns
// nothing it points to. Main (user-interface) thread only.
//
// A connection is bound to the first player of the level whose owner GUID
// is the connection's. Logins are checked (advertised, not yet bound, the
// name, a duplicate name and UUID, the skin size, the protocol numbers),
// then the player gets the world and starts once its surroundings are
// ready. Sign edits are taken only as
// SignTileEntity::acceptEdit allows.
//
// What a peer may cost the host is bounded: a connection that has not
// logged in within kLoginDeadlineMs is dropped, and only logged-in players
// count toward the peer wrapper's player limit; a login naming a connected
// player, or carrying its UUID, is refused while that player's connection
// is heard from; chat lines, drops, item uses, breaks, moves and what is
// relayed to the other players are held to what a player can do in the
// time (the clock below). What the host takes of each packet from a client
// and what it judges itself: HostRules.h.
class ServerNetworkHandler : public NetEventCallback, public LevelListener {
public:
    static constexpr int64_t kLoginDeadlineMs = 5000;
    // A connection unheard for this long has gone silent: a new login of
    // its player replaces it.
    static constexpr int64_t kSilentMs = 3000;

    // Milliseconds of a steady clock; tests set their own.
    using Clock = std::function<int64_t()>;

    // Not advertised until allowIncomingConnections. `gameMode` and
    // `localPlayer` may be null.
    ServerNetworkHandler(Kubrin& game, Level& level, GameMode* gameMode, IRakNetInstance& peer,
                         PacketSender& packetSender, SkinInfoFactory& skinInfoFactory, Player* localPlayer);
    ~ServerNetworkHandler() override;
    ServerNetworkHandler(const ServerNetworkHandler&) = delete;
    ServerNetworkHandler& operator=(const ServerNetworkHandler&) = delete;

    // Advertises the game on the local network under `name` and takes
    // logins.
    void allowIncomingConnections(const std::string& name);
    // Advertises an empty name, which discovery passes over, and takes no
    // logins.
    void disallowIncomingConnections();

    // NetEventCallback.
    // Announces the game again (its player count changed).
    void onNewClient(const RakNet::RakNetGUID& peer) override;
    // The bound player leaves: the left line to everyone, its riders off,
    // its menu gone, woken, saved and removed. The reason is not used.
    void onDisconnect(const RakNet::RakNetGUID& peer, const std::string& reason) override;
    using NetEventCallback::handle;
    void handle(const RakNet::RakNetGUID& source, LoginPacket& packet) override;
    // A client's sign edit: taken only as SignTileEntity::acceptEdit allows,
    // and then the sign's own state goes to the dimension's other players.
    void handle(const RakNet::RakNetGUID& source, TileEntityDataPacket& packet) override;
    // A chat line of the bound player (its source its own name, not empty,
    // not starting with "/") goes on to everyone as HostRules::chatLine
    // makes it, kChat a second.
    void handle(const RakNet::RakNetGUID& source, TextPacket& packet) override;

    // The game packets (ServerNetworkHandler_moves.cpp, _actions.cpp and
    // _game.cpp), each under the rules HostRules.h gives for it: what is
    // taken from the client and what the host judges itself. Relayed
    // packets go to the acting player's dimension.

    // Ids past the last packet, and game packets before the login, end the
    // connection once the disconnect message is out.
    bool allowIncomingPacketId(const RakNet::RakNetGUID& source, int32_t packetId) override;
    // Connections past their login deadline go; survival players the host
    // has silent in the air are brought down; then every dimension's moves,
    // motions and tile updates to its players.
    void onFrame() override;
    // A refused move puts its client back where the host has it, a survival
    // player in the air where the host last had it carried; the relayed
    // copy is clamped as taken and carries the host's ground.
    void handle(const RakNet::RakNetGUID& source, MovePlayerPacket& packet) override;
    // A refused removal sends its client the tile back.
    void handle(const RakNet::RakNetGUID& source, RemoveBlockPacket& packet) override;
    void handle(const RakNet::RakNetGUID& source, PlayerEquipmentPacket& packet) override;
    // The first entity that is not the boat the player steers ends it; a
    // refused move puts its client back where the host has the boat.
    void handle(const RakNet::RakNetGUID& source, MoveEntityPacket& packet) override;
    void handle(const RakNet::RakNetGUID& source, MobArmorEquipmentPacket& packet) override;
    void handle(const RakNet::RakNetGUID& source, InteractPacket& packet) override;
    void handle(const RakNet::RakNetGUID& source, AnimatePacket& packet) override;
    // A crafting table used is noted as open.
    void handle(const RakNet::RakNetGUID& source, UseItemPacket& packet) override;
    void handle(const RakNet::RakNetGUID& source, EntityEventPacket& packet) override;
    void handle(const RakNet::RakNetGUID& source, PlayerActionPacket& packet) override;
    void handle(const RakNet::RakNetGUID& source, DropItemPacket& packet) override;
    void handle(const RakNet::RakNetGUID& source, ContainerClosePacket& packet) override;
    void handle(const RakNet::RakNetGUID& source, ContainerSetContentPacket& packet) override;
    // A chest's edit is announced to the game object.
    void handle(const RakNet::RakNetGUID& source, ContainerSetSlotPacket& packet) override;
    void handle(const RakNet::RakNetGUID& source, PlayerInputPacket& packet) override;

    // LevelListener: additions and removals to the players of the
    // dimension, a chunk ready for a remote player into its batch.
    void onEntityAdded(Entity& entity) override;
    void onEntityRemoved(Entity& entity) override;
    void onChunkLoaded(Player& player, LevelChunk& chunk) override;

    // The last step of joining: the dimension's other entities and riding
    // links to the player's client, the joined line to everyone.
    void onPlayerJoined(Player& player, const RakNet::RakNetGUID& guid);
    // A DisconnectPacket with the text to the peer, then onDisconnect for
    // it. The connection stays open; the client leaves on the packet.
    void disconnectClient(const RakNet::RakNetGUID& peer, const std::string& text);
    // disconnectClient, then the connection is closed (with a notification
    // or silently).
    void closeConnection(const RakNet::RakNetGUID& peer, const std::string& text, bool notify);
    // The first player of the level bound to the connection; null for none.
    Player* getPlayer(const RakNet::RakNetGUID& peer) const;

    Kubrin* game;
    Level* level;
    // The session's game mode, replaced with it.
    GameMode* gameMode;
    IRakNetInstance* peer;
    PacketSender* packetSender;
    SkinInfoFactory* skinInfoFactory;
    RakNet::RakNetGUID ownGuid;
    bool incomingAllowed = false;
    std::string serverName;
    Player* localPlayer;
    Clock clock;

private:
    // Spends one of `burst` actions that come back at `perSecond`.
    struct Allowance {
        double left = -1.0; // not started
        int64_t atMs = 0;
        bool take(int64_t nowMs, double burst, double perSecond);
    };
    // What the host keeps of one connection, from its arrival to its end.
    struct Connection {
        int64_t sinceMs = 0;
        bool loggedIn = false;
        Allowance chat;
        Allowance drops;
        Allowance uses;
        Allowance moves;
        Allowance breaks;
        Allowance corrections;
        Allowance animations;
        Allowance relayedActions;
        Allowance relayedEquipment;
    };

    Connection& _connection(const RakNet::RakNetGUID& peer);
    // Whether `player`, a remote player, may act now under `allowance`, at
    // `rate`.
    bool _allows(const Player& player, Allowance Connection::*allowance, const HostRules::Rate& rate);
    // The relay to the player's dimension, except `except`, within
    // `allowance` (HostRules::kRelays).
    void _relayWithin(Player& player, Packet& packet, const Player* except, Allowance Connection::*allowance);
    // The client back where the host has its player (a survival player in
    // the air back where it was last carried).
    void _putBack(ServerPlayer& player);
    // The client of `player` back where the host has the boat it steers.
    void _putBackVehicle(ServerPlayer& player, Boat& boat);
    // The host places its copy of the player at `eyes` itself.
    void _placeAt(ServerPlayer& player, const Vec3& eyes);
    // Survival players that the host has in the air, with no move taken for
    // ServerPlayer::kSilentInAirMs, fall to the ground below.
    void _bringDownSilentPlayers();
    // The tile at `pos` as the host has it, to the player's client.
    void _sendTileBack(ServerPlayer& player, const TilePos& pos);
    void _dropPendingPastDeadline();
    // Whether the logged-in players still heard from fill the peer
    // wrapper's limit.
    bool _isFull();

    // By the connection's GUID value.
    std::unordered_map<uint64_t, Connection> connections;
    // The bound player when its entity id is `id`.
    Player* _matchingPlayer(const RakNet::RakNetGUID& source, EntityUniqueID id) const;
    // The status packet; on 0 the new player, its world and its data.
    void _onLoginResult(int32_t status, const RakNet::RakNetGUID& peer, const LoginPacket& login);
    std::unique_ptr<ServerPlayer> _createPlayer(const RakNet::RakNetGUID& peer, const LoginPacket& login);
    void _sendLevelData(ServerPlayer& player);
    void _sendPlayerData(ServerPlayer& player);
};
