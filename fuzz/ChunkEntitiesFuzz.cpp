// The entity record of a chunk through the record loader, which keeps it
// unread for the chunk's first tick: what it keeps is the longest run of
// root compounds at the start of the record that decode whole (none cut
// short and read on as zeros), the record is
// reported damaged exactly when that is not all of it, and what the load
// holds stays in proportion to the record.

#include "AllocationMeter.h"
#include "ChunkFuzzWorld.h"
#include "FuzzCheck.h"

#include "nbt/CompoundTag.h"
#include "nbt/Tag.h"
#include "util/CheckedDataInput.h"
#include "util/StringByteInput.h"
#include "world/level/storage/DBChunkKey.h"
#include "world/level/storage/DBChunkRecords.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr size_t kBytesPerInputByte = 256;
constexpr size_t kFixedBytes = 1 << 20;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > INT32_MAX / 2) {
        return 0;
    }
    DBChunkRecords records;
    records.buffer.assign("prefix");
    records.buffer.append(reinterpret_cast<const char*>(data), size);
    records.entries.push_back({std::string(1, DBChunkKey::kEntities), 6, static_cast<int32_t>(6 + size)});
    const std::unique_ptr<LevelChunk> chunk = ChunkFuzzWorld::get().newChunk(ChunkPos(0, 0));
    StorageStatus damage;
    {
        AllocationMeter meter;
        damage = chunk->deserialize(records);
        FUZZ_CHECK(meter.peakBytes() <= kFixedBytes + kBytesPerInputByte * size);
    }
    const std::string& kept = chunk->deferredEntityBytes;
    FUZZ_CHECK(kept.size() <= size && records.buffer.compare(6, kept.size(), kept) == 0);
    FUZZ_CHECK(damage.isOk() == (kept.size() == size));
    FUZZ_CHECK(damage.isOk() ||
               damage.message() == "records \"" + std::string(1, DBChunkKey::kEntities) + "\" damaged");
    // What is kept decodes whole, and the next compound after it does not.
    StringByteInput in(kept);
    CheckedDataInput checked(in);
    while (checked.numBytesLeft() > 0) {
        FUZZ_CHECK(Tag::readRootCompound(checked) != nullptr);
    }
    FUZZ_CHECK(!checked.hasRunOut());
    if (kept.size() < size) {
        StringByteInput rest(records.buffer, static_cast<int32_t>(6 + kept.size()));
        CheckedDataInput checkedRest(rest);
        FUZZ_CHECK(Tag::readRootCompound(checkedRest) == nullptr || checkedRest.hasRunOut());
    }
    return 0;
}
