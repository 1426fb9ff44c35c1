/*
 * Converts GUIDs and IPv4 addresses to and from text and supplies a microsecond clock. Both
 * parsers insist on using up the whole text, so partly valid input gives nullopt. An address
 * prints without its port, although a port is accepted when parsing.
 */
#include "RakNet/RakNetTypes.h"

#include <charconv>
#include <chrono>

namespace RakNet {

std::string RakNetGUID::ToString() const {
    return std::to_string(g);
}

std::optional<RakNetGUID> RakNetGUID::FromString(std::string_view text) {
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // "12x" stops at the x and is rejected by the ptr test; a number beyond 64 bits is rejected
    // through ec.
    if (text.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return RakNetGUID(value);
}

std::string SystemAddress::ToString() const {
    return std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 0xFF) + "." +
           std::to_string((address >> 8) & 0xFF) + "." + std::to_string(address & 0xFF);
}

std::optional<SystemAddress> SystemAddress::FromString(std::string_view text) {
    const size_t bar = text.find('|');
    std::string_view dotted = text.substr(0, bar);
    uint32_t address = 0;
    const char* p = dotted.data();
    const char* end = p + dotted.size();
    for (int octet = 0; octet < 4; ++octet) {
        if (octet > 0) {
            if (p == end || *p != '.') {
                return std::nullopt;
            }
            ++p;
        }
        unsigned value = 256;
        const auto [next, ec] = std::from_chars(p, end, value);
        if (ec != std::errc() || next == p || value > 255) {
            return std::nullopt;
        }
        address = (address << 8) | value;
        p = next;
    }
    if (p != end) {
        return std::nullopt;
    }
    uint16_t port = 0;
    if (bar != std::string_view::npos) {
        const std::string_view portText = text.substr(bar + 1);
        const char* portEnd = portText.data() + portText.size();
        // Parsing into a uint16_t makes from_chars report 65536 and above as out of range.
        const auto [next, ec] = std::from_chars(portText.data(), portEnd, port);
        if (portText.empty() || ec != std::errc() || next != portEnd) {
            return std::nullopt;
        }
    }
    return SystemAddress(address, port);
}

TimeUS GetTimeUS() {
    using namespace std::chrono;
    // The steady clock ignores wall clock changes, so only differences between two readings mean
    // anything.
    return static_cast<TimeUS>(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

} // namespace RakNet
