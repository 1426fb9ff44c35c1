/*
 * A tag holding one signed byte, 0 until the value constructor, _load() or a direct write to the
 * public field sets another.
 */
#pragma once

#include "nbt/Tag.h"

class ByteTag : public Tag {
public:
    ByteTag() = default;
    explicit ByteTag(int8_t data) : data(data) {}

    void write(IDataOutput& out) const override;
    bool _load(IDataInput& in, int32_t depth) override;
    std::string toString() const override;
    uint8_t getId() const override { return Tag::Byte; }
    bool equals(const Tag& other) const override;
    std::unique_ptr<Tag> copy() const override;

    int8_t data = 0;
};
