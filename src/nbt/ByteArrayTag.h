#pragma once

#include "nbt/Tag.h"

#include <vector>

// An int32 length and that many bytes; the length is the vector's size.
class ByteArrayTag : public Tag {
public:
    ByteArrayTag() = default;
    explicit ByteArrayTag(std::vector<uint8_t> data) : data(std::move(data)) {}

    void write(IDataOutput& out) const override;
    // Fails on a negative length or one longer than the input left.
    bool _load(IDataInput& in, int32_t depth) override;
    std::string toString() const override;
    uint8_t getId() const override { return Tag::ByteArray; }
    bool equals(const Tag& other) const override;
    std::unique_ptr<Tag> copy() const override;

    std::vector<uint8_t> data;
};
