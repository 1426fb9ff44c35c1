/*
 * Holds one float in a public field, which ListTag::getFloat reads straight from the tag once the
 * id has matched.
 */
#pragma once

#include "nbt/Tag.h"

class FloatTag : public Tag {
public:
    FloatTag() = default;
    explicit FloatTag(float data) : data(data) {}

    void write(IDataOutput& out) const override;
    bool _load(IDataInput& in, int32_t depth) override;
    std::string toString() const override;
    uint8_t getId() const override { return Tag::Float; }
    bool equals(const Tag& other) const override;
    std::unique_ptr<Tag> copy() const override;

    float data = 0;
};
