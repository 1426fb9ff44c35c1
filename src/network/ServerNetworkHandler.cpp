#include "network/ServerNetworkHandler.h"

#include "RakNet/RakPeerInterface.h"
#include "network/IRakNetInstance.h"
#include "world/level/Level.h"

ServerNetworkHandler::ServerNetworkHandler(Kubrin& game, Level& level, GameMode* gameMode,
                                           IRakNetInstance& peer, RakNetPacketSender& packetSender,
                                           SkinInfoFactory& skinInfoFactory, Player* localPlayer)
    : game(&game), level(&level), gameMode(gameMode), peer(&peer), packetSender(&packetSender),
      skinInfoFactory(&skinInfoFactory), ownGuid(RakNet::UNASSIGNED_RAKNET_GUID), localPlayer(localPlayer) {
    disallowIncomingConnections();
    if (RakNet::RakPeerInterface* rakPeer = peer.getPeer()) {
        ownGuid = rakPeer->GetMyGUID();
    }
    level.addListener(*this);
}

ServerNetworkHandler::~ServerNetworkHandler() {
    level->removeListener(*this);
}

void ServerNetworkHandler::allowIncomingConnections(const std::string& name) {
    peer->announceServer(name);
    incomingAllowed = true;
    serverName = name;
}

void ServerNetworkHandler::disallowIncomingConnections() {
    peer->announceServer("");
    incomingAllowed = false;
}
