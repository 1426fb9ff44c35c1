/*
 * Sends the punch-through request over the attached peer and edits the facilitator's answer in
 * place before it is handed out.
 */
#include "RakNet/NatPunchthroughClient.h"

#include "RakNet/BitStream.h"
#include "RakNet/MessageIdentifiers.h"

namespace RakNet {

void NatPunchthroughClient::OnReceive(Packet& packet) {
    if (packet.length == 0 || packet.data[0] != ID_NAT_PUNCHTHROUGH_SUCCEEDED) {
        return;
    }
    BitStream stream(packet.data, packet.length, false);
    stream.IgnoreBytes(1);
    SystemAddress address;
    if (stream.Read(address)) {
        packet.systemAddress = address;
    } else {
        // Without a readable address, systemAddress still names the original sender, so the
        // message must not go on as a success for the target.
        packet.data[0] = ID_NAT_PUNCHTHROUGH_FAILED; // no address to go to
    }
}

bool NatPunchthroughClient::OpenNAT(const RakNetGUID& destination, const SystemAddress& facilitator) {
    if (peer == nullptr) {
        return false;
    }
    BitStream request;
    request.Write(uint8_t{ID_NAT_PUNCHTHROUGH_REQUEST});
    request.Write(destination.g);
    return peer->Send(&request, HIGH_PRIORITY, RELIABLE_ORDERED, 0, AddressOrGUID(facilitator), false) != 0;
}

} // namespace RakNet
