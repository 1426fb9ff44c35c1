/*
 * Stores a byte array behind its length and checks that length against the input before
 * allocating.
 */
#include "nbt/ByteArrayTag.h"

#include "util/IDataInput.h"
#include "util/IDataOutput.h"

void ByteArrayTag::write(IDataOutput& out) const {
    const auto length = static_cast<int32_t>(data.size());
    out.writeInt(length);
    out.writeBytes(data.data(), length);
}

bool ByteArrayTag::_load(IDataInput& in, int32_t) {
    const int32_t length = in.readInt();
    // With 10 bytes left, a damaged length of 2000000000 is refused here, before assign() would
    // allocate it.
    if (length < 0 || length > in.numBytesLeft()) {
        data.clear();
        return false;
    }
    data.assign(static_cast<size_t>(length), 0);
    in.readBytes(data.data(), length);
    return true;
}

std::string ByteArrayTag::toString() const {
    std::string text = "[";
    text += std::to_string(data.size());
    text += " bytes]";
    return text;
}

bool ByteArrayTag::equals(const Tag& other) const {
    // The base comparison comes first because the cast needs a ByteArrayTag.
    return Tag::equals(other) && static_cast<const ByteArrayTag&>(other).data == data;
}

std::unique_ptr<Tag> ByteArrayTag::copy() const {
    return std::make_unique<ByteArrayTag>(data);
}
