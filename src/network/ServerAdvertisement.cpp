/*
 * Writes and reads the semicolon-separated text by which hosts are found on the local network. For
 * a world "Home" with 2 of 8 players, build ends in ";2;8", and parse turns the text back into a
 * row of the server list.
 */
#include "network/ServerAdvertisement.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

namespace ServerAdvertisement {

namespace {

// atoi without its undefined overflow: out-of-range numbers are clamped.
int32_t _toInt(const std::string& text) {
    // Text that does not start with a number gives 0, so a garbled count is not an error.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return static_cast<int32_t>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
}

} // namespace

std::string build(std::string_view worldName, std::string_view version, int32_t players, int32_t maxPlayers) {
    std::string text(kEditionTag);
    text += ';';
    text += worldName;
    text += ';';
    text += std::to_string(kProtocol);
    text += ';';
    text += version;
    text += ';';
    text += std::to_string(std::max(1, players));
    text += ';';
    text += std::to_string(maxPlayers);
    return text;
}

bool parse(std::string_view text, RemoteServerEntry& out) {
    if (text.substr(0, kEditionTag.size()) != kEditionTag) {
        return false;
    }
    std::vector<std::string> fields;
    std::string field;
    char previous = '\0';
    for (const char c : text) {
        // Looking back one character is enough: "a\;b" stays one field, backslash included, while
        // "a;b" makes two.
        if (c == ';' && previous != '\\') {
            fields.push_back(std::move(field));
            field.clear();
        } else {
            field += c;
        }
        previous = c;
    }
    if (!field.empty()) {
        fields.push_back(std::move(field));
    }
    // Checked before the first write to out, so a refused text leaves the row untouched. The two
    // player counts are optional.
    if (fields.size() < 4 || fields[1].empty()) {
        return false;
    }
    out.name = fields[1];
    out.protocol = _toInt(fields[2]);
    out.version = fields[3];
    out.players = fields.size() > 4 ? _toInt(fields[4]) : -1;
    out.maxPlayers = fields.size() > 5 ? _toInt(fields[5]) : -1;
    return true;
}

} // namespace ServerAdvertisement
