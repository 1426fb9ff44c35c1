// An old world's "entities.dat" split by chunk, as the legacy import reads
// it: every chunk's records decode as a run of root compounds, each entity
// under the chunk of its "Pos" and each tile entity under that of its "x"
// and "z", and nothing is kept from a file whose header or payload is
// unreadable. What the split holds stays in proportion to the file.

#include "AllocationMeter.h"
#include "FuzzCheck.h"

#include "Core/Math/Mth.h"
#include "nbt/CompoundTag.h"
#include "nbt/ListTag.h"
#include "nbt/Tag.h"
#include "util/StringByteInput.h"
#include "world/level/storage/LegacyChunkStorage.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace {

constexpr size_t kBytesPerInputByte = 512;
constexpr size_t kFixedBytes = 1 << 20;

// Each compound of the records; false when they are not a whole run of
// root compounds.
bool eachCompound(const std::string& records, const std::function<void(const CompoundTag&)>& visit) {
    StringByteInput in(records);
    while (in.numBytesLeft() > 0) {
        const std::unique_ptr<CompoundTag> tag = Tag::readRootCompound(in);
        if (tag == nullptr) {
            return false;
        }
        visit(*tag);
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > INT32_MAX / 2) {
        return 0;
    }
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    LegacyChunkStorage::RecordsByChunk entities;
    LegacyChunkStorage::RecordsByChunk tileEntities;
    {
        AllocationMeter meter;
        LegacyChunkStorage::_splitEntitiesFile(bytes, entities, tileEntities);
        FUZZ_CHECK(meter.peakBytes() <= kFixedBytes + kBytesPerInputByte * size);
    }
    if (size < 12) {
        FUZZ_CHECK(entities.empty() && tileEntities.empty());
    }
    size_t recordBytes = 0;
    for (const auto& [chunk, records] : entities) {
        FUZZ_CHECK(!records.empty());
        recordBytes += records.size();
        FUZZ_CHECK(eachCompound(records, [&](const CompoundTag& entity) {
            const ListTag& pos = entity.getList("Pos");
            FUZZ_CHECK(chunk == ChunkPos(Mth::floorToInt(pos.getFloat(0)) >> 4,
                                         Mth::floorToInt(pos.getFloat(2)) >> 4));
        }));
    }
    for (const auto& [chunk, records] : tileEntities) {
        FUZZ_CHECK(!records.empty());
        recordBytes += records.size();
        FUZZ_CHECK(eachCompound(records, [&](const CompoundTag& tileEntity) {
            FUZZ_CHECK(chunk == ChunkPos(tileEntity.getInt("x") >> 4, tileEntity.getInt("z") >> 4));
        }));
    }
    FUZZ_CHECK(recordBytes <= kFixedBytes + kBytesPerInputByte * size);
    return 0;
}
