/*
 * Reads, writes, compares and copies a tag whose whole payload is one signed byte.
 */
#include "nbt/ByteTag.h"

#include "util/IDataInput.h"
#include "util/IDataOutput.h"

void ByteTag::write(IDataOutput& out) const {
    out.writeByte(data);
}

bool ByteTag::_load(IDataInput& in, int32_t) {
    data = in.readByte();
    return true;
}

std::string ByteTag::toString() const {
    // The int8_t is promoted to int, so 65 prints as "65", not "A".
    return std::to_string(data);
}

bool ByteTag::equals(const Tag& other) const {
    return Tag::equals(other) && static_cast<const ByteTag&>(other).data == data;
}

std::unique_ptr<Tag> ByteTag::copy() const {
    return std::make_unique<ByteTag>(data);
}
