#pragma once

#include "network/RemoteServerEntry.h"

#include <cstdint>
#include <string>
#include <string_view>

// What a host returns to unconnected pings on the local network:
//   "ZKVO;<world name>;28;<version>;<players>;<maximum players>"
// with no trailing separator, installed as a uint16 big-endian length and the
// text's bytes.
namespace ServerAdvertisement {

inline constexpr std::string_view kEditionTag = "ZKVO";
inline constexpr int32_t kProtocol = 28;

// The text, for a host with `players` open connections (at least 1 is shown).
std::string build(std::string_view worldName, std::string_view version, int32_t players, int32_t maxPlayers);

// Parses an advertisement into a row (address and time left alone). False for
// another edition's text, fewer than four fields or an empty name. Fields end
// at a ';' that no backslash precedes (the backslash stays in the field); an
// empty last field is dropped; numbers read as atoi does.
bool parse(std::string_view text, RemoteServerEntry& out);

} // namespace ServerAdvertisement
