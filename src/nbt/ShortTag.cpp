/*
 * Saves, loads, prints, compares and copies a single 16-bit integer.
 */
#include "nbt/ShortTag.h"

#include "util/IDataInput.h"
#include "util/IDataOutput.h"

void ShortTag::write(IDataOutput& out) const {
    out.writeShort(data);
}

bool ShortTag::_load(IDataInput& in, int32_t) {
    data = in.readShort();
    return true;
}

std::string ShortTag::toString() const {
    return std::to_string(data);
}

bool ShortTag::equals(const Tag& other) const {
    // The id test on the left guards the cast, so the order of the two operands matters.
    return Tag::equals(other) && static_cast<const ShortTag&>(other).data == data;
}

std::unique_ptr<Tag> ShortTag::copy() const {
    return std::make_unique<ShortTag>(data);
}
