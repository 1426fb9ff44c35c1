// The network form of item stacks over outside bytes, as packets carry them
// one after another: every read consumes its record or the rest of the
// message, a stack that is not valid is empty, what a read keeps stays in
// proportion to the input, and a stack read and sent again reads back to the
// same bytes.

#include "AllocationMeter.h"
#include "ChunkFuzzWorld.h"
#include "FuzzCheck.h"

#include "RakNet/BitStream.h"
#include "world/item/ItemInstance.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr size_t kBytesPerInputByte = 256;
constexpr size_t kFixedBytes = 1 << 20;

std::string networkBytes(const ItemInstance& stack) {
    RakNet::BitStream stream;
    stack.writeNetwork(stream, false);
    return std::string(reinterpret_cast<const char*>(stream.GetData()), stream.GetNumberOfBytesUsed());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ChunkFuzzWorld::get();
    RakNet::BitStream stream(data, size, false);
    std::vector<ItemInstance> stacks;
    {
        AllocationMeter meter;
        while (stream.GetNumberOfUnreadBits() >= 16) {
            const RakNet::BitSize_t before = stream.GetReadOffset();
            stacks.push_back(ItemInstance::readNetwork(stream));
            FUZZ_CHECK(stream.GetReadOffset() >= before + 16);
        }
        FUZZ_CHECK(meter.peakBytes() <= kFixedBytes + kBytesPerInputByte * size);
    }
    for (const ItemInstance& stack : stacks) {
        FUZZ_CHECK(stack.valid || stack.isNull());
        const std::string sent = networkBytes(stack);
        RakNet::BitStream again(reinterpret_cast<const unsigned char*>(sent.data()), sent.size(), false);
        const ItemInstance received = ItemInstance::readNetwork(again);
        FUZZ_CHECK(again.GetNumberOfUnreadBits() == 0);
        FUZZ_CHECK(networkBytes(received) == sent);
    }
    return 0;
}
