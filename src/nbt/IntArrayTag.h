#pragma once

#include "nbt/Tag.h"

#include <vector>

// An int32 count and that many int32 values.
class IntArrayTag : public Tag {
public:
    IntArrayTag() = default;
    explicit IntArrayTag(std::vector<int32_t> data) : data(std::move(data)) {}

    void write(IDataOutput& out) const override;
    // Fails on a negative count or one that the input left cannot hold.
    bool _load(IDataInput& in, int32_t depth) override;
    std::string toString() const override;
    uint8_t getId() const override { return Tag::IntArray; }
    bool equals(const Tag& other) const override;
    std::unique_ptr<Tag> copy() const override;

    std::vector<int32_t> data;
};
