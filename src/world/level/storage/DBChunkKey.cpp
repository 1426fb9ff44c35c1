/*
 * Builds and parses chunk record keys, writing each integer byte by byte so that the layout does
 * not depend on the machine's byte order.
 */
#include "world/level/storage/DBChunkKey.h"

namespace {

void putInt32(char* out, int32_t value) {
    const uint32_t bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<char>(bits >> (8 * i));
    }
}

int32_t getInt32(const char* in) {
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) {
        // Going through uint8_t keeps a byte such as 0xfe from being sign-extended over the higher
        // bits.
        bits |= uint32_t(static_cast<uint8_t>(in[i])) << (8 * i);
    }
    return static_cast<int32_t>(bits);
}

} // namespace

bool DBChunkKey::parse(std::string_view key, ChunkPos& pos, int32_t& dimensionId, char& tag) {
    if (key.size() != 9 && key.size() != 13) {
        return false;
    }
    tag = key.back();
    if (tag != kVersion && (tag < kTerrain || tag > kBiomeStates)) {
        return false;
    }
    pos = ChunkPos(getInt32(key.data()), getInt32(key.data() + 4));
    // A 9-byte key has no dimension field and means dimension 0, which the constructor leaves out.
    dimensionId = key.size() == 13 ? getInt32(key.data() + 8) : 0;
    return true;
}

DBChunkKey::DBChunkKey(const ChunkPos& pos, int32_t dimensionId) : bytes{}, prefixSize(8) {
    putInt32(bytes, pos.x);
    putInt32(bytes + 4, pos.z);
    if (dimensionId != 0) {
        putInt32(bytes + 8, dimensionId);
        prefixSize = 12;
    }
}
