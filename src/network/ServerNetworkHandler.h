#pragma once

#include "RakNet/RakNetTypes.h"
#include "network/NetEventCallback.h"
#include "world/level/LevelListener.h"

#include <string>

class GameMode;
class IRakNetInstance;
class Kubrin;
class Level;
class Player;
class RakNetPacketSender;
class SkinInfoFactory;

// The host side of the protocol over the hosted level: admits players,
// hands them the world and applies what they do. A listener of its level
// from construction to destruction, so the level must outlive it. Owns
// nothing it points to. Main (user-interface) thread only.
//
// Stand-in until the host's network handler is built: construction, the
// level listener, the switch of the local-network advertisement and sign
// edits; it admits nobody yet.
class ServerNetworkHandler : public NetEventCallback, public LevelListener {
public:
    // Not advertised until allowIncomingConnections. `gameMode` and
    // `localPlayer` may be null.
    ServerNetworkHandler(Kubrin& game, Level& level, GameMode* gameMode, IRakNetInstance& peer,
                         RakNetPacketSender& packetSender, SkinInfoFactory& skinInfoFactory,
                         Player* localPlayer);
    ~ServerNetworkHandler() override;
    ServerNetworkHandler(const ServerNetworkHandler&) = delete;
    ServerNetworkHandler& operator=(const ServerNetworkHandler&) = delete;

    // Advertises the game on the local network under `name` and takes
    // logins.
    void allowIncomingConnections(const std::string& name);
    // Advertises an empty name, which discovery passes over, and takes no
    // logins.
    void disallowIncomingConnections();

    // A client's sign edit: taken only as SignTileEntity::acceptEdit allows,
    // and then the sign's own state goes to the dimension's other players.
    void handle(const RakNet::RakNetGUID& source, TileEntityDataPacket& packet) override;

    Kubrin* game;
    Level* level;
    // The session's game mode, replaced with it.
    GameMode* gameMode;
    IRakNetInstance* peer;
    RakNetPacketSender* packetSender;
    SkinInfoFactory* skinInfoFactory;
    RakNet::RakNetGUID ownGuid;
    bool incomingAllowed = false;
    std::string serverName;
    Player* localPlayer;
};
