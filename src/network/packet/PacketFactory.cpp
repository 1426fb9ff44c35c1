/*
 * Takes the wire offset off the id and default-constructs the kind with the resulting number, if
 * there is one.
 */
#include "network/packet/PacketFactory.h"

#include "network/packet/PacketKinds.h"

std::unique_ptr<Packet> PacketFactory::createPacket(uint8_t wireId) {
    std::unique_ptr<Packet> packet;
    // The cast keeps the result in a byte: an id below the offset wraps to a high number that no
    // kind has.
    PacketKinds::visit(static_cast<uint8_t>(wireId - Packet::kWireIdOffset),
                       [&]<typename Kind>() { packet = std::make_unique<Kind>(); });
    return packet;
}
