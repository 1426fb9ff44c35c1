/*
 * Saves and loads a vector of int32 values, sizing it on load only once the count has been
 * checked.
 */
#include "nbt/IntArrayTag.h"

#include "util/IDataInput.h"
#include "util/IDataOutput.h"

void IntArrayTag::write(IDataOutput& out) const {
    out.writeInt(static_cast<int32_t>(data.size()));
    for (int32_t value : data) {
        out.writeInt(value);
    }
}

bool IntArrayTag::_load(IDataInput& in, int32_t) {
    const int32_t count = in.readInt();
    // Cleared before the check, so a refused count leaves an empty array and not the old values.
    data.clear();
    // Dividing avoids the overflow that count * 4 could cause: with 10 bytes left, 10 / 4 = 2, so
    // a count of 3 fails.
    if (count < 0 || count > in.numBytesLeft() / 4) {
        return false;
    }
    data.resize(static_cast<size_t>(count));
    for (int32_t& value : data) {
        value = in.readInt();
    }
    return true;
}

std::string IntArrayTag::toString() const {
    std::string text = "[";
    text += std::to_string(data.size());
    text += " ints]";
    return text;
}

bool IntArrayTag::equals(const Tag& other) const {
    return Tag::equals(other) && static_cast<const IntArrayTag&>(other).data == data;
}

std::unique_ptr<Tag> IntArrayTag::copy() const {
    return std::make_unique<IntArrayTag>(data);
}
