#include "RakNet/LoopbackPolicy.h"

#include "Core/Debug/Log.h"

#include <cstdlib>
#include <cstring>

namespace RakNet::LoopbackPolicy {

namespace {
constexpr uint32_t kLoopback = 0x7F000001;
constexpr uint32_t kAny = 0;
} // namespace

bool isLoopbackOnly() {
    const char* value = std::getenv("KUBRIN_LOOPBACK_ONLY");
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

} // namespace RakNet::LoopbackPolicy
