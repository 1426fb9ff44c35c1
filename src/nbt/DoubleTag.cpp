/*
 * Moves one double between the tag and its payload, and gives its text, comparison and copy.
 */
#include "nbt/DoubleTag.h"

#include "util/IDataInput.h"
#include "util/IDataOutput.h"

#include <cstdio>

void DoubleTag::write(IDataOutput& out) const {
    out.writeDouble(data);
}

bool DoubleTag::_load(IDataInput& in, int32_t) {
    data = in.readDouble();
    return true;
}

std::string DoubleTag::toString() const {
    char text[32];
    // Prints six significant digits at most, so 0.12345678 comes out as 0.123457; the tag itself
    // keeps full precision.
    std::snprintf(text, sizeof(text), "%g", static_cast<double>(data));
    return text;
}

bool DoubleTag::equals(const Tag& other) const {
    return Tag::equals(other) && static_cast<const DoubleTag&>(other).data == data;
}

std::unique_ptr<Tag> DoubleTag::copy() const {
    return std::make_unique<DoubleTag>(data);
}
