/*
 * Wraps a signed 16-bit integer as a leaf tag; its value sits in a public field and is 0 until set
 * or loaded.
 */
#pragma once

#include "nbt/Tag.h"

class ShortTag : public Tag {
public:
    ShortTag() = default;
    explicit ShortTag(int16_t data) : data(data) {}

    void write(IDataOutput& out) const override;
    bool _load(IDataInput& in, int32_t depth) override;
    std::string toString() const override;
    uint8_t getId() const override { return Tag::Short; }
    bool equals(const Tag& other) const override;
    std::unique_ptr<Tag> copy() const override;

    int16_t data = 0;
};
