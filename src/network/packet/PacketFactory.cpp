#include "network/packet/PacketFactory.h"

#include "network/packet/BatchPacket.h"
#include "network/packet/DisconnectPacket.h"
#include "network/packet/PlayStatusPacket.h"
#include "network/packet/SetHealthPacket.h"

std::unique_ptr<Packet> PacketFactory::createPacket(uint8_t wireId) {
    switch (static_cast<uint8_t>(wireId - Packet::kWireIdOffset)) {
    case PlayStatusPacket::kId: return std::make_unique<PlayStatusPacket>();
    case DisconnectPacket::kId: return std::make_unique<DisconnectPacket>();
    case BatchPacket::kId: return std::make_unique<BatchPacket>();
    case SetHealthPacket::kId: return std::make_unique<SetHealthPacket>();
    default: return nullptr;
    }
}
