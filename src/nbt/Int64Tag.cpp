/*
 * Carries a 64-bit integer through saving, loading, text, comparison and copying.
 */
#include "nbt/Int64Tag.h"

#include "util/IDataInput.h"
#include "util/IDataOutput.h"

void Int64Tag::write(IDataOutput& out) const {
    out.writeLongLong(data);
}

bool Int64Tag::_load(IDataInput& in, int32_t) {
    data = in.readLongLong();
    return true;
}

std::string Int64Tag::toString() const {
    return std::to_string(data);
}

bool Int64Tag::equals(const Tag& other) const {
    // Tag::equals must run first: it settles that other is an Int64Tag before the cast.
    return Tag::equals(other) && static_cast<const Int64Tag&>(other).data == data;
}

std::unique_ptr<Tag> Int64Tag::copy() const {
    return std::make_unique<Int64Tag>(data);
}
