#pragma once

#include "RakNet/RakNetTypes.h"

namespace RakNet {

// With KUBRIN_LOOPBACK_ONLY=1 in the environment the network stays on this
// machine: every socket binds to 127.0.0.1 and sends only to 127.0.0.0/8;
// broadcasts go to 127.0.0.1 instead, and any other destination is refused
// with a log line. Read at every use, so it holds for peers started later.
namespace LoopbackPolicy {

bool isLoopbackOnly();

// The host address sockets bind to: 127.0.0.1 under the policy, else any.
uint32_t bindAddress();

// Where a datagram to `to` may go: `to` itself, 127.0.0.1 for a broadcast
// (`isBroadcast`) under the policy, or nothing (logged) for another
// destination under the policy.
std::optional<SystemAddress> allowDestination(const SystemAddress& to, bool isBroadcast,
                                              std::string_view what);

// The IPv4 address (host byte order) of a dotted address or a host name;
// "localhost" is 127.0.0.1 without a lookup. Under the policy no other name
// is looked up: it would ask a name server off this machine, so it is
// refused (logged).
bool resolve(const char* hostName, uint32_t& address);

} // namespace LoopbackPolicy

} // namespace RakNet
