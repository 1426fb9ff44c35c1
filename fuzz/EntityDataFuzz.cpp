// A synchronised value list from a peer: every item read keeps an id of 0 to
// 31 and a known type, a stack with an id outside the item table comes back
// invalid, a list written out again reads back to the same bytes, and
// assigning it to an entity's table touches only the ids it defines.

#include "ChunkFuzzWorld.h"
#include "FuzzCheck.h"

#include "util/StringByteInput.h"
#include "util/StringByteOutput.h"
#include "world/entity/EntityDataTable.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

std::string written(const DataItemList& list) {
    std::string bytes;
    StringByteOutput out(bytes);
    EntityDataTable::writeList(out, list);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ChunkFuzzWorld::get(); // the item and tile tables
    const std::string input(reinterpret_cast<const char*>(data), size);
    StringByteInput in(input);
    const DataItemList items = EntityDataTable::unpack(in);
    for (const std::unique_ptr<DataItem>& item : items) {
        FUZZ_CHECK(item->id <= EntityDataTable::kMaxId);
        FUZZ_CHECK(static_cast<uint8_t>(item->type) <= 7);
        if (item->type == DataItemType::Item) {
            const ItemInstance& stack = static_cast<const DataItem2<ItemInstance>&>(*item).value;
            FUZZ_CHECK(stack.valid || stack.getId() == -1);
        }
    }
    // Strings end at their first zero byte: once read, a list is stable.
    const std::string once = written(items);
    StringByteInput again(once);
    FUZZ_CHECK(written(EntityDataTable::unpack(again)) == once);

    EntityDataTable table;
    table.define<int8_t>(0, 0);
    table.define<int16_t>(1, 300);
    table.define<std::string>(2, std::string());
    table.define<ItemInstance>(10, ItemInstance());
    table.packDirty();
    table.assignValues(items, nullptr);
    FUZZ_CHECK(table.items.size() == 11);
    FUZZ_CHECK(table.items[5] == nullptr);
    FUZZ_CHECK(!table.isDirty() || (table.minDirtyId <= table.maxDirtyId && table.maxDirtyId <= 10));
    return 0;
}
