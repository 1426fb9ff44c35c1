/*
 * Wraps a signed 64-bit integer as a leaf tag.
 */
#pragma once

#include "nbt/Tag.h"

class Int64Tag : public Tag {
public:
    Int64Tag() = default;
    explicit Int64Tag(int64_t data) : data(data) {}

    void write(IDataOutput& out) const override;
    bool _load(IDataInput& in, int32_t depth) override;
    std::string toString() const override;
    /* The cast in equals relies on no other class answering with this id. */
    uint8_t getId() const override { return Tag::Int64; }
    bool equals(const Tag& other) const override;
    std::unique_ptr<Tag> copy() const override;

    int64_t data = 0;
};
