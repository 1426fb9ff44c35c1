/*
 * Files record keys into ordered sets by kind and turns those sets into one line of text for a
 * message. add decides the kind of a key and stores it, so a key added twice counts once. describe
 * only reads the sets, writing one part for each kind that holds records and joining the parts. As
 * the sets are sorted, the order in which keys were added does not change the text.
 */
#include "world/level/storage/RecordCount.h"

#include "world/level/ChunkPos.h"
#include "world/level/storage/DBChunkKey.h"
#include "world/level/storage/DBStorage.h"

#include <vector>

namespace {

constexpr size_t kChunksNamed = 8;
constexpr size_t kKeysNamed = 5;

std::string _plural(size_t count, const char* what) {
    return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

// Seven keys a to g give " (a, b, c, d, e and 2 more)". No keys give an empty string, so the
// result can be appended as it is.
std::string _names(const std::set<std::string, std::less<>>& keys) {
    std::string text;
    size_t named = 0;
    for (const std::string& key : keys) {
        if (named == kKeysNamed) {
            text += " and " + std::to_string(keys.size() - kKeysNamed) + " more";
            break;
        }
        text += (named == 0 ? " (" : ", ") + printableKey(key);
        ++named;
    }
    return text.empty() ? text : text + ")";
}

} // namespace

std::string printableKey(std::string_view key) {
    std::string text;
    for (const char c : key) {
        // A plain char may be negative from 0x80 up and would then index kHex out of range. The
        // byte 0x0A becomes \x0a: its high half is 0, its low half 10.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\' && byte != '"') {
            text += c;
        } else {
            constexpr const char* kHex = "0123456789abcdef";
            text += "\\x";
            text += kHex[byte >> 4];
            text += kHex[byte & 15];
        }
    }
    return text;
}

void RecordCount::add(std::string_view key) {
    if (key == DBStorage::kSaveMarkerKey) {
        return;
    }
    // Player keys first: "player_12" has the shape of a chunk key.
    if (key == DBStorage::kLocalPlayerKey || key.starts_with(DBStorage::kPlayerKeyPrefix)) {
        players.emplace(key);
        return;
    }
    ChunkPos pos;
    int32_t dimension = 0;
    char tag = 0;
    if (!DBChunkKey::parse(key, pos, dimension, tag)) {
        others.emplace(key);
        return;
    }
    // Two records of one chunk with different tags add two entries here but one to chunks, which
    // is why describe can give both counts.
    chunkRecords.emplace(dimension, pos.x, pos.z, tag);
    chunks.emplace(dimension, pos.x, pos.z);
    if (tag == DBChunkKey::kTerrain) {
        terrainChunks.emplace(dimension, pos.x, pos.z);
    }
}

std::string RecordCount::describe(bool lost) const {
    std::vector<std::string> parts;
    if (!chunkRecords.empty()) {
        std::string text =
            _plural(chunkRecords.size(), "chunk record") + " of " + _plural(chunks.size(), "chunk");
        size_t named = 0;
        for (const auto& [dimension, x, z] : chunks) {
            if (named == kChunksNamed) {
                text += " and " + std::to_string(chunks.size() - kChunksNamed) + " more";
                break;
            }
            text += std::string(named == 0 ? " at" : ",") + " (" + std::to_string(x) + ", " +
                    std::to_string(z) +
                    (dimension == 0 ? std::string() : " in dimension " + std::to_string(dimension)) + ")";
            ++named;
        }
        // Counts the whole set, so chunks beyond the eight named above are included.
        if (lost && !terrainChunks.empty()) {
            text += " (the terrain of " + std::to_string(terrainChunks.size()) +
                    " of them will be generated again)";
        }
        parts.push_back(std::move(text));
    }
    if (!players.empty()) {
        parts.push_back(_plural(players.size(), "player record") + _names(players));
    }
    if (!others.empty()) {
        parts.push_back(_plural(others.size(), "other record") + _names(others));
    }
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) {
        // Three parts are joined as "A, B and C", two as "A and B".
        text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    }
    return text;
}
