#pragma once

#include "world/level/ChunkPos.h"

#include <cstdint>
#include <string_view>

// The key of a chunk record in the world database: chunk x and z (int32,
// little-endian), the dimension id (int32) only when it is not 0, then one
// tag byte. The bytes before the tag are the chunk's prefix, shared by all
// its records. A plain value.
class DBChunkKey {
public:
    // The record tags.
    static constexpr char kVersion = 'v';
    static constexpr char kTerrain = '0';
    static constexpr char kTileEntities = '1';
    static constexpr char kEntities = '2';
    static constexpr char kPendingTicks = '3';
    static constexpr char kExtraData = '4';
    static constexpr char kBiomeStates = '5';

    DBChunkKey(const ChunkPos& pos, int32_t dimensionId);

    // Whether key is a chunk record's key (9 or 13 bytes, ending in one of
    // the tags above), and if so whose.
    static bool parse(std::string_view key, ChunkPos& pos, int32_t& dimensionId, char& tag);

    // 8 bytes in the overworld, 12 elsewhere.
    std::string_view prefix() const { return {bytes, prefixSize}; }
    // The prefix followed by the tag. Valid until the next call.
    std::string_view key(char tag) {
        bytes[prefixSize] = tag;
        return {bytes, prefixSize + 1};
    }

private:
    char bytes[13];
    size_t prefixSize;
};
