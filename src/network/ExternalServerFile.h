#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

// One server of the player's own list.
struct ExternalServerFileEntry {
    // Resolves the address at once (see ExternalServerFile).
    ExternalServerFileEntry(int32_t id, std::string name, std::string address, int32_t port);

    int32_t id;
    std::string name;
    // For the screens that list the servers, not kept in the file: the
    // server's advertised name (empty until it answers a ping) and world
    // name, then its protocol and player counts from the same answer.
    std::array<std::string, 2> displayTexts;
    int32_t reportedProtocol = 0;
    int32_t reportedPlayers = 0;
    int32_t reportedMaxPlayers = 0;
    // As the user entered it: a host name or a dotted IPv4 address.
    std::string address;
    // Dotted IPv4 text; empty when the name could not be resolved.
    std::string resolvedAddress;
    int32_t port;
};

// The player's list of servers outside the local network, kept in memory by
// number and on disk in "<storage root>/external_servers.txt", one line
// "%d:%s:%s:%d\n" (number, name, address as entered, port) per entry in the
// map's order. Every change rewrites the whole file; a file that cannot be
// written loses the change on disk and keeps it in memory, silently.
//
// Address resolution: an empty address stays unresolved; groups of one to
// three digits joined by at most three dots are taken as they are; anything
// "localhost" is 127.0.0.1; anything else is looked up with getaddrinfo,
// taking the last IPv4 address of the answer. Lookups run on the calling
// thread. With KUBRIN_LOOPBACK_ONLY=1 no name is looked up (it would ask a
// name server off this machine); names stay unresolved.
//
// Main (user-interface) thread only.
class ExternalServerFile {
public:
    using Entries = std::unordered_map<int32_t, std::unique_ptr<ExternalServerFileEntry>>;
    // Ids are 1 to kMaxId - 1; kMaxId only once all of those are taken.
    static constexpr int32_t kMaxId = 60000;
    // Longer lines are read in pieces of this many bytes, each piece a line.
    static constexpr int32_t kMaxLineBytes = 127;

    // Does not read the file.
    explicit ExternalServerFile(const std::string& storageRoot);

    // Replaces the list with the file's entries. A missing or unreadable file
    // gives an empty list. A line is split at ':' into fields, each without
    // its trailing spaces, tabs, CR and LF, an empty field ending the split;
    // lines shorter than 3 bytes, with other than 4 fields, or with an id or
    // port of 0 (strtol, base 0: "0x10" is 16) are skipped. A later line
    // replaces an earlier one of the same id.
    void load();
    // Adds the server under the first free id and rewrites the file.
    void addServer(const std::string& name, const std::string& address, int32_t port);
    // Removes the entry of that id, if any, and rewrites the file.
    void removeServer(int32_t id);

    const Entries& getEntries() const { return entries; }
    const std::string& getPath() const { return path; }

    // The address's dotted IPv4 text, "" when it cannot be resolved.
    static std::string resolve(const std::string& address);

private:
    void _rewrite() const;

    Entries entries;
    std::string path;
};
