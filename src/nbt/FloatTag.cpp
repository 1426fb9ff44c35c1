/*
 * Saves, loads, prints, compares and copies a single float.
 */
#include "nbt/FloatTag.h"

#include "util/IDataInput.h"
#include "util/IDataOutput.h"

#include <cstdio>

void FloatTag::write(IDataOutput& out) const {
    out.writeFloat(data);
}

bool FloatTag::_load(IDataInput& in, int32_t) {
    data = in.readFloat();
    return true;
}

std::string FloatTag::toString() const {
    char text[32];
    std::snprintf(text, sizeof(text), "%g", static_cast<double>(data));
    return text;
}

bool FloatTag::equals(const Tag& other) const {
    // The ids are compared first, which makes the cast valid. NaN equals nothing, so a tag holding
    // it differs even from its own copy.
    return Tag::equals(other) && static_cast<const FloatTag&>(other).data == data;
}

std::unique_ptr<Tag> FloatTag::copy() const {
    return std::make_unique<FloatTag>(data);
}
