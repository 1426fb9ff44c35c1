/*
 * Keeps the player's server list in a map and mirrors it to a text file with one line per server.
 * load splits lines into fields and builds entries from them, while addServer and removeServer
 * change the map first and then write the whole file again through _rewrite. Building an entry
 * resolves its address at once, so load and addServer can wait on a name lookup for each host
 * name. The address as entered is what goes to disk, and the resolved one is worked out anew on
 * each load.
 */
#include "network/ExternalServerFile.h"

#include "Core/Debug/Log.h"
#include "RakNet/LoopbackPolicy.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The least number of buckets asked for before a load fills the map. Bucket count affects the
// map's order, and that is the order in which _rewrite puts the lines.
constexpr size_t kBucketsAfterLoad = 8;

bool _isTrailingBlank(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// Groups of one to three decimal digits joined by at most three dots; the
// number of groups and their values are not checked.
bool _isDottedAddress(std::string_view text) {
    int32_t digits = 0;
    int32_t dots = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            if (++digits > 3) {
                return false;
            }
        } else if (c == '.') {
            // A dot needs a digit before it, which rejects ".1" and "1..2".
            if (digits == 0 || ++dots > 3) {
                return false;
            }
            digits = 0;
        } else {
            return false;
        }
    }
    // Rejects empty text and a trailing dot, as in "10.0.".
    return digits > 0;
}

// The line split at ':', each field without its trailing blanks; an empty
// field ends the split.
std::vector<std::string> _fields(std::string_view line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t colon = line.find(':', start);
        std::string_view field =
            line.substr(start, colon == std::string_view::npos ? line.npos : colon - start);
        while (!field.empty() && _isTrailingBlank(field.back())) {
            field.remove_suffix(1);
        }
        // After a colon at the very end, start equals the line's length and the field is empty, so
        // "1:a:b:5:" still gives four fields, while "1::b:5" gives just one.
        if (field.empty()) {
            return fields;
        }
        fields.emplace_back(field);
        if (colon == std::string_view::npos) {
            return fields;
        }
        start = colon + 1;
    }
}

// Base 0 also reads a leading zero as octal, so "010" is 8. Text without a number gives 0, which
// load skips.
int32_t _number(const std::string& field) {
    // Values beyond 32 bits wrap, as the file's writer never makes them.
    return static_cast<int32_t>(std::strtol(field.c_str(), nullptr, 0));
}

} // namespace

ExternalServerFileEntry::ExternalServerFileEntry(int32_t id, std::string name, std::string address,
                                                 int32_t port)
    : id(id), name(std::move(name)), address(std::move(address)), port(port) {
    // this-> is needed: the plain name would mean the parameter, which has been moved from.
    resolvedAddress = ExternalServerFile::resolve(this->address);
}

ExternalServerFile::ExternalServerFile(const std::string& storageRoot)
    : path(storageRoot + "/external_servers.txt") {
    entries.max_load_factor(1.0f);
}

std::string ExternalServerFile::resolve(const std::string& address) {
    if (address.empty()) {
        return {};
    }
    if (_isDottedAddress(address)) {
        return address;
    }
    // Reserved for the loopback address: answered without a hosts file.
    if (address == "localhost") {
        return "127.0.0.1";
    }
    // Tested after dotted addresses and "localhost", which need no lookup and so still resolve in
    // this mode.
    if (RakNet::LoopbackPolicy::isLoopbackOnly()) {
        Log::write("refused to look up " + address + ": KUBRIN_LOOPBACK_ONLY allows only 127.0.0.0/8",
                   "network");
        return {};
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Naming one socket type keeps getaddrinfo from listing the same address once for each type.
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* answer = nullptr;
    if (getaddrinfo(address.c_str(), nullptr, &hints, &answer) != 0) {
        return {};
    }
    std::string resolved;
    for (const addrinfo* at = answer; at != nullptr; at = at->ai_next) {
        // IPv6 results are passed over, so a name that has no IPv4 address resolves to empty text.
        if (at->ai_family != AF_INET || at->ai_addr == nullptr) {
            continue;
        }
        char text[INET_ADDRSTRLEN] = {};
        const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(at->ai_addr);
        if (inet_ntop(AF_INET, &ipv4->sin_addr, text, sizeof text) != nullptr) {
            resolved = text;
        }
    }
    // Freed only after the loop, as ipv4 points into this list; resolved holds its own copy of the
    // text.
    freeaddrinfo(answer);
    return resolved;
}

void ExternalServerFile::load() {
    entries.clear();
    entries.rehash(kBucketsAfterLoad);
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr) {
        return;
    }
    // One byte more than the limit, for the terminating zero that fgets writes.
    char line[kMaxLineBytes + 1];
    while (std::fgets(line, sizeof line, file) != nullptr) {
        const std::string_view text(line, std::strlen(line));
        if (text.size() < 3) {
            continue;
        }
        const std::vector<std::string> fields = _fields(text);
        if (fields.size() != 4) {
            continue;
        }
        const int32_t id = _number(fields[0]);
        const int32_t port = _number(fields[3]);
        if (id != 0 && port != 0) {
            entries[id] = std::make_unique<ExternalServerFileEntry>(id, fields[1], fields[2], port);
        }
    }
    std::fclose(file);
}

void ExternalServerFile::addServer(const std::string& name, const std::string& address, int32_t port) {
    int32_t id = 1;
    // Takes the lowest gap: with 1, 2 and 4 in use the new id is 3. The bound stops the search at
    // kMaxId - 1, and the test below moves on to kMaxId if that one is taken too.
    while (entries.contains(id) && id + 1 < kMaxId) {
        ++id;
    }
    if (entries.contains(id) && id + 1 == kMaxId) {
        id = kMaxId;
    }
    entries[id] = std::make_unique<ExternalServerFileEntry>(id, name, address, port);
    _rewrite();
}

void ExternalServerFile::removeServer(int32_t id) {
    // erase returns how many entries went, so an unknown id leaves the file untouched.
    if (entries.erase(id) != 0) {
        _rewrite();
    }
}

void ExternalServerFile::_rewrite() const {
    // Mode "w" empties the file on opening, so the loop must write every entry and not just the
    // changed one.
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
        return;
    }
    for (const auto& [id, entry] : entries) {
        // Numbers are written in plain decimal without leading zeros, so the base 0 reading in
        // _number gives the same values back.
        std::fprintf(file, "%d:%s:%s:%d\n", entry->id, entry->name.c_str(), entry->address.c_str(),
                     entry->port);
    }
    std::fclose(file);
}
