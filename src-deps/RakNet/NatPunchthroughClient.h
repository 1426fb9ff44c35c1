#pragma once

#include "RakNet/RakNetTypes.h"
#include "RakNet/RakPeerInterface.h"

namespace RakNet {

// Asks a punch-through facilitator, to which the peer is connected, for a
// path to another system that is connected to it too. The facilitator
// answers over that connection with one message:
//   ID_NAT_PUNCHTHROUGH_SUCCEEDED, then the system's address (BitStream form):
//     the path is open; Receive hands the message out as if that system had
//     sent it (its systemAddress is the one carried);
//   ID_NAT_TARGET_NOT_CONNECTED, ID_NAT_PUNCHTHROUGH_FAILED: no path.
// The request is ID_NAT_PUNCHTHROUGH_REQUEST followed by the target's GUID
// (uint64).
//
// Attach it to one peer, which it must not outlive. The peer's thread only.
class NatPunchthroughClient : public PluginInterface2 {
public:
    void OnAttach(RakPeerInterface& peer) override { this->peer = &peer; }
    void OnReceive(Packet& packet) override;

    // False when not attached or the facilitator is not connected.
    bool OpenNAT(const RakNetGUID& destination, const SystemAddress& facilitator);

private:
    RakPeerInterface* peer = nullptr;
};

} // namespace RakNet
