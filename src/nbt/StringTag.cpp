/*
 * Saves, loads, compares and copies a text value.
 */
#include "nbt/StringTag.h"

#include "util/IDataInput.h"
#include "util/IDataOutput.h"

void StringTag::write(IDataOutput& out) const {
    out.writeString(data);
}

bool StringTag::_load(IDataInput& in, int32_t) {
    data = in.readString();
    return true;
}

bool StringTag::equals(const Tag& other) const {
    return Tag::equals(other) && static_cast<const StringTag&>(other).data == data;
}

std::unique_ptr<Tag> StringTag::copy() const {
    // Passes data as an lvalue, so the new tag gets its own string and this one stays intact.
    return std::make_unique<StringTag>(data);
}
