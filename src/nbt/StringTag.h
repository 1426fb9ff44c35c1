/*
 * Wraps a string as a leaf tag.
 */
#pragma once

#include "nbt/Tag.h"

class StringTag : public Tag {
public:
    StringTag() = default;
    /* Taken by value and moved, so a caller giving up its string avoids a copy. */
    explicit StringTag(std::string data) : data(std::move(data)) {}

    void write(IDataOutput& out) const override;
    bool _load(IDataInput& in, int32_t depth) override;
    /* The raw text, without quotes or escaping. */
    std::string toString() const override { return data; }
    uint8_t getId() const override { return Tag::String; }
    bool equals(const Tag& other) const override;
    std::unique_ptr<Tag> copy() const override;

    std::string data;
};
