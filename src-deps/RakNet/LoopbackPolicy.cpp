/*
 * Picks the bind address, filters send destinations and resolves host names according to one
 * environment switch. The functions keep no state between calls and consult isLoopbackOnly
 * themselves, so callers need no set-up.
 */
#include "RakNet/LoopbackPolicy.h"

#include "Core/Debug/Log.h"

#include <enet/enet.h>

#include <cstdlib>
#include <cstring>

namespace RakNet::LoopbackPolicy {

namespace {
constexpr uint32_t kLoopback = 0x7F000001;
constexpr uint32_t kAny = 0;
} // namespace

bool isLoopbackOnly() {
    const char* value = std::getenv("KUBRIN_LOOPBACK_ONLY");
    // Only the exact text "1" turns the policy on; "true" or "yes" leaves it off.
    return value != nullptr && std::strcmp(value, "1") == 0;
}

uint32_t bindAddress() {
    return isLoopbackOnly() ? kLoopback : kAny;
}

std::optional<SystemAddress> allowDestination(const SystemAddress& to, bool isBroadcast,
                                              std::string_view what) {
    if (!isLoopbackOnly()) {
        return to;
    }
    // Tested before IsLoopback, since a broadcast address is not a loopback one and would be
    // refused below.
    if (isBroadcast) {
        return SystemAddress(kLoopback, to.port);
    }
    if (to.IsLoopback()) {
        return to;
    }
    Log::write(std::string("refused ") + std::string(what) + " to " + to.ToString() + "|" +
                   std::to_string(to.port) + ": KUBRIN_LOOPBACK_ONLY allows only 127.0.0.0/8",
               "network");
    return std::nullopt;
}

bool resolve(const char* hostName, uint32_t& address) {
    if (hostName == nullptr) {
        return false;
    }
    // "localhost" is the loopback address by reservation; it is answered here
    // so that a machine without a hosts file still finds it.
    if (std::strcmp(hostName, "localhost") == 0) {
        address = 0x7F000001u;
        return true;
    }
    ENetAddress resolved;
    // This call only parses a dotted address and asks no name server, so it may run under the
    // policy too. A foreign address therefore still resolves; allowDestination is what stops
    // sending to it.
    if (enet_address_set_host_ip(&resolved, hostName) != 0) {
        if (isLoopbackOnly()) {
            Log::write(std::string("refused to look up ") + hostName +
                           ": KUBRIN_LOOPBACK_ONLY allows only 127.0.0.0/8",
                       "network");
            return false;
        }
        if (enet_address_set_host(&resolved, hostName) != 0) {
            return false;
        }
    }
    // ENet keeps the host in network byte order.
    address = ntohl(resolved.host);
    return true;
}

} // namespace RakNet::LoopbackPolicy
