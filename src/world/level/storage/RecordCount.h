#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

// A record's key as text for a message, its bytes outside printable ASCII,
// the backslash and the double quote as \xNN.
std::string printableKey(std::string_view key);

// Records of the world database counted as a loss report tells them: chunk
// records and the chunks they belong to (and, of those, the chunks whose
// terrain record is among them, whose terrain is generated again when they
// are next loaded), player records and other records by their keys. The
// save marker is no record of the world and is not counted. A plain value.
class RecordCount {
public:
    // Counts the record under key, once.
    void add(std::string_view key);
    bool empty() const { return chunkRecords.empty() && players.empty() && others.empty(); }
    int32_t records() const {
        return static_cast<int32_t>(chunkRecords.size() + players.size() + others.size());
    }

    // "12 chunk records of 5 chunks at (0, 1), (2, 3), ... (the terrain of 2
    // of them will be generated again), 1 player record (~local_player) and
    // 2 other records (villages, portals)", the kinds that hold records: at
    // most 8 chunks and 5 names each, the rest counted. The terrain is told
    // of records lost, not of those back at an older version.
    std::string describe(bool lost = true) const;

    // By (dimension, x, z, tag); the players' and others' keys as stored.
    std::set<std::tuple<int32_t, int32_t, int32_t, char>> chunkRecords;
    std::set<std::tuple<int32_t, int32_t, int32_t>> chunks;
    std::set<std::tuple<int32_t, int32_t, int32_t>> terrainChunks;
    std::set<std::string, std::less<>> players;
    std::set<std::string, std::less<>> others;
};
