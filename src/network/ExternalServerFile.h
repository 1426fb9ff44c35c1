#pragma once

#include <cstdint>
#include <map>
#include <string>

// One server of the user's list of servers outside the local network.
struct ExternalServerFileEntry {
    int32_t id = 0;
    std::string name;
    std::string address;
    std::string resolvedAddress;
    int32_t port = 0;
};

// The user's list of external servers, by id, kept in
// "external_servers.txt" under the storage root.
//
// Stand-in until the game core's list exists: the entries in memory and
// their removal; no file is read or written yet.
class ExternalServerFile {
public:
    // Removes the entry with that id, if any.
    void removeServer(int32_t id) { entries.erase(id); }

    std::map<int32_t, ExternalServerFileEntry> entries;
};
