/*
 * Routes a message by its number to the field code or the callback for its concrete type.
 * PacketKinds::visit turns the number into a type, and the visitor casts the message to that type
 * before using it. A number without a kind, or a cast that fails, ends the call quietly with no
 * error to the caller.
 */
#include "network/packet/PacketCatalogue.h"

#include "RakNet/BitStream.h"
#include "network/NetEventCallback.h"
#include "network/packet/PacketFields.h"
#include "network/packet/PacketKinds.h"
#include "network/packet/WireStreams.h"

#include <type_traits>

// Each visit checks the message's type as well as its number, so that a
// message whose number names another kind is one of no kind.

void PacketCatalogue::write(const Packet& packet, RakNet::BitStream& stream) {
    stream.Write(packet.getWireId());
    WireWriter out(stream);
    PacketKinds::visit(packet.getId(), [&]<typename Kind>() {
        if (const auto* typed = dynamic_cast<const Kind*>(&packet)) {
            PacketFields::write(out, *typed);
        }
    });
}

void PacketCatalogue::read(Packet& packet, RakNet::BitStream& stream) {
    WireReader in(stream);
    PacketKinds::visit(packet.getId(), [&]<typename Kind>() {
        if (auto* typed = dynamic_cast<Kind*>(&packet)) {
            PacketFields::read(in, *typed);
        }
    });
}

void PacketCatalogue::handle(Packet& packet, const RakNet::RakNetGUID& source, NetEventCallback& callback) {
    PacketKinds::visit(packet.getId(), [&]<typename Kind>() {
        if (auto* typed = dynamic_cast<Kind*>(&packet)) {
            // The branch is chosen at compile time for each kind, so the callback needs no handle
            // overload for BatchPacket.
            if constexpr (std::is_same_v<Kind, BatchPacket>) {
                typed->handle(source, callback);
            } else {
                callback.handle(source, *typed);
            }
        }
    });
}
