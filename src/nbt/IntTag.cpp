/*
 * Saves, loads, prints, compares and copies a single 32-bit integer.
 */
#include "nbt/IntTag.h"

#include "util/IDataInput.h"
#include "util/IDataOutput.h"

void IntTag::write(IDataOutput& out) const {
    out.writeInt(data);
}

// The depth goes unused because a leaf has no children to pass it on to.
bool IntTag::_load(IDataInput& in, int32_t) {
    data = in.readInt();
    return true;
}

std::string IntTag::toString() const {
    return std::to_string(data);
}

bool IntTag::equals(const Tag& other) const {
    return Tag::equals(other) && static_cast<const IntTag&>(other).data == data;
}

std::unique_ptr<Tag> IntTag::copy() const {
    return std::make_unique<IntTag>(data);
}
