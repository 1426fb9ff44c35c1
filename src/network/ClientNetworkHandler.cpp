#include "network/ClientNetworkHandler.h"

#include "world/entity/player/Player.h"
#include "world/level/Level.h"
#include "world/level/TileSource.h"
#include "world/level/net/TilePackets.h"
#include "world/level/tile/entity/TileEntity.h"

void ClientNetworkHandler::handle(const RakNet::RakNetGUID&, TileEntityDataPacket& packet) {
    Player* local = level != nullptr ? level->getLocalPlayer() : nullptr;
    if (local == nullptr || local->region == nullptr) {
        return;
    }
    if (TileEntity* tileEntity = local->region->getTileEntity(packet.pos)) {
        tileEntity->onUpdatePacket(packet.data);
    }
}
