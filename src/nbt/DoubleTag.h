/*
 * Holds one double in a public field that can be read and set directly; a default-built tag holds
 * 0 until _load replaces it.
 */
#pragma once

#include "nbt/Tag.h"

class DoubleTag : public Tag {
public:
    DoubleTag() = default;
    explicit DoubleTag(double data) : data(data) {}

    void write(IDataOutput& out) const override;
    bool _load(IDataInput& in, int32_t depth) override;
    std::string toString() const override;
    uint8_t getId() const override { return Tag::Double; }
    bool equals(const Tag& other) const override;
    std::unique_ptr<Tag> copy() const override;

    double data = 0;
};
