#pragma once

#include "nbt/Tag.h"

#include <vector>

// An ordered list of owned tags, meant to be of one kind: the element type is
// the id of the last tag added (or read). Elements are nameless; compounds in
// a list have empty names.
class ListTag : public Tag {
public:
    ListTag() = default;

    // Destroys every element; the element type stays.
    void deleteChildren() override { list.clear(); }
    // The element type written is the first element's id, or 1 for an empty
    // list, whatever the list holds.
    void write(IDataOutput& out) const override;
    // Fails on an unknown element type, on a count that the input left cannot
    // hold, on a malformed element and when nested too deep. A count of 0 or
    // less gives an empty list.
    bool _load(IDataInput& in, int32_t depth) override;
    std::string toString() const override;
    uint8_t getId() const override { return Tag::List; }
    bool equals(const Tag& other) const override;
    using Tag::print;
    void print(const std::string& prefix, std::ostream& out) const override;
    std::unique_ptr<Tag> copy() const override;

    // Appends tag (null is ignored) and takes its id as the element type.
    void add(std::unique_ptr<Tag> tag);
    int32_t size() const { return static_cast<int32_t>(list.size()); }
    // The i-th element; null outside 0 .. size - 1.
    Tag* get(int32_t i) { return i >= 0 && i < size() ? list[static_cast<size_t>(i)].get() : nullptr; }
    const Tag* get(int32_t i) const {
        return i >= 0 && i < size() ? list[static_cast<size_t>(i)].get() : nullptr;
    }
    // The value of the i-th element when it is a FloatTag, else 0.
    float getFloat(int32_t i) const;
    uint8_t getElementType() const { return type; }

private:
    uint8_t type = Tag::End;
    std::vector<std::unique_ptr<Tag>> list;
};
