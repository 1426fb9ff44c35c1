#include "network/ServerNetworkHandler.h"

#include "RakNet/RakPeerInterface.h"
#include "network/IRakNetInstance.h"
#include "world/entity/player/Player.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/net/TilePackets.h"
#include "world/level/tile/entity/SignTileEntity.h"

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

void ServerNetworkHandler::handle(const RakNet::RakNetGUID& source, TileEntityDataPacket& packet) {
    for (const std::unique_ptr<Player>& player : level->players) {
        if (player->owner != source || player->region == nullptr) {
            continue;
        }
        if (const std::unique_ptr<Packet> forwarded = SignTileEntity::acceptEdit(*player, packet)) {
            player->region->dimension->sendPacketForDimension(*forwarded, player.get());
        }
        return;
    }
}
