#include "world/level/storage/DBChunkKey.h"

namespace {

void putInt32(char* out, int32_t value) {
    const uint32_t bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<char>(bits >> (8 * i));
    }
}

} // namespace

DBChunkKey::DBChunkKey(const ChunkPos& pos, int32_t dimensionId) : bytes{}, prefixSize(8) {
    putInt32(bytes, pos.x);
    putInt32(bytes + 4, pos.z);
    if (dimensionId != 0) {
        putInt32(bytes + 8, dimensionId);
        prefixSize = 12;
    }
}
