// The tag-tree reader over outside bytes, as records on disk (StringByteInput)
// and packets (RakDataInput over a bit stream) reach it. A tree that reads is
// written back: that form must read back to itself. What a read holds must
// stay in proportion to the bytes it was given.

#include "AllocationMeter.h"
#include "FuzzCheck.h"

#include "RakNet/BitStream.h"
#include "RakNet/RakDataInput.h"
#include "nbt/CompoundTag.h"
#include "util/StringByteInput.h"
#include "util/StringByteOutput.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

namespace {

// Every container a tree holds costs a small object and a slot for each byte
// it was read from; nothing should cost more.
constexpr size_t kBytesPerInputByte = 256;
constexpr size_t kFixedBytes = 1 << 20;

std::string encode(const CompoundTag& root) {
    std::string bytes;
    StringByteOutput out(bytes);
    Tag::writeRootCompound(&root, out);
    return bytes;
}

void checkTree(const CompoundTag& root) {
    const std::string once = encode(root);
    StringByteInput in(once);
    const std::unique_ptr<CompoundTag> again = Tag::readRootCompound(in);
    FUZZ_CHECK(again != nullptr);
    FUZZ_CHECK(in.numBytesLeft() == 0);
    FUZZ_CHECK(encode(*again) == once);
    FUZZ_CHECK(encode(*root.clone()) == once);
}

template <typename Read>
void readBounded(size_t inputSize, Read read) {
    std::unique_ptr<Tag> tag;
    {
        AllocationMeter meter;
        tag = read();
        FUZZ_CHECK(meter.peakBytes() <= kFixedBytes + kBytesPerInputByte * inputSize);
    }
    if (tag == nullptr) {
        return;
    }
    std::ostringstream printed;
    tag->print(printed);
    if (tag->getId() == Tag::Compound) {
        checkTree(static_cast<const CompoundTag&>(*tag));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > INT32_MAX / 2) {
        return 0;
    }
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    readBounded(size, [&]() -> std::unique_ptr<Tag> {
        StringByteInput in(bytes);
        std::unique_ptr<CompoundTag> root = Tag::readRootCompound(in);
        FUZZ_CHECK(in.numBytesLeft() >= 0 && in.numBytesLeft() <= static_cast<int32_t>(size));
        return root;
    });
    readBounded(size, [&]() -> std::unique_ptr<Tag> {
        StringByteInput in(bytes);
        std::string name;
        return Tag::readNamedTag(in, name);
    });
    readBounded(size, [&]() -> std::unique_ptr<Tag> {
        RakNet::BitStream stream(data, size, false);
        RakDataInput in(stream);
        std::unique_ptr<CompoundTag> root = Tag::readRootCompound(in);
        FUZZ_CHECK(in.numBytesLeft() >= 0 && in.numBytesLeft() <= static_cast<int32_t>(size));
        return root;
    });
    return 0;
}
