#pragma once

#include "nbt/NamedTag.h"

#include <utility>
#include <vector>

class ListTag;

// A named map from names to owned tags, ordered by byte-wise comparison of
// the names (a name sorts before every longer name that begins with it), at
// most one entry per name. Storing under a name destroys what was there.
//
// The typed getters never convert: an entry of another kind reads as missing.
// Missing strings and lists read as shared empty values, a missing compound
// as an empty compound named as asked (one per thread, renamed on every
// miss); treat them as read-only.
class CompoundTag : public NamedTag {
public:
    CompoundTag() = default;
    CompoundTag(CompoundTag&& other) noexcept;
    CompoundTag& operator=(CompoundTag&& other) noexcept;
    CompoundTag(const CompoundTag&) = delete;
    CompoundTag& operator=(const CompoundTag&) = delete;

    void write(IDataOutput& out) const override;
    // Reads named entries up to the end byte; a later entry of the same name
    // wins. An entry of unknown type ends the compound there (the rest is
    // left to the enclosing structure). Fails on a malformed entry and when
    // nested too deep.
    bool _load(IDataInput& in, int32_t depth) override;
    std::string toString() const override;
    uint8_t getId() const override { return Tag::Compound; }
    bool equals(const Tag& other) const override;
    using Tag::print;
    void print(const std::string& prefix, std::ostream& out) const override;
    std::unique_ptr<Tag> copy() const override { return clone(); }

    // Names tag after the key and stores it; null is ignored.
    void put(std::string name, std::unique_ptr<Tag> tag);
    void putByte(std::string name, int8_t value);
    void putShort(std::string name, int16_t value);
    void putInt(std::string name, int32_t value);
    void putInt64(std::string name, int64_t value);
    void putFloat(std::string name, float value);
    void putString(std::string name, std::string value);
    void putCompound(std::string name, std::unique_ptr<CompoundTag> value);

    Tag* get(std::string_view name);
    const Tag* get(std::string_view name) const;
    bool contains(std::string_view name) const { return get(name) != nullptr; }
    bool contains(std::string_view name, uint8_t type) const;
    // True when the compound holds no entry.
    bool isEmpty() const { return tags.empty(); }

    int8_t getByte(std::string_view name) const;
    // True only for a ByteTag holding a non-zero value.
    bool getBoolean(std::string_view name) const;
    int16_t getShort(std::string_view name) const;
    int32_t getInt(std::string_view name) const;
    int64_t getInt64(std::string_view name) const;
    float getFloat(std::string_view name) const;
    const std::string& getString(std::string_view name) const;
    const CompoundTag& getCompound(std::string_view name) const;
    const ListTag& getList(std::string_view name) const;

    void remove(std::string_view name);
    // Deep copies: same name, every entry copied under its key.
    std::unique_ptr<CompoundTag> clone() const;
    CompoundTag copyTo() const;

private:
    using Entry = std::pair<std::string, std::unique_ptr<Tag>>;

    std::vector<Entry>::const_iterator _find(std::string_view name) const;
    void _sortKeepingLast();
    template <typename T>
    const T* _getAs(std::string_view name, uint8_t type) const {
        const Tag* tag = get(name);
        return tag != nullptr && tag->getId() == type ? static_cast<const T*>(tag) : nullptr;
    }

    // Sorted by key; records are read in key order, so loading appends.
    std::vector<Entry> tags;
};
