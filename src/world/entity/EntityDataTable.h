#pragma once

#include "Core/Math/TilePos.h"
#include "world/item/ItemInstance.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

class Entity;
class IDataInput;
class IDataOutput;

// The value types of synchronised data, by their code in a value list.
enum class DataItemType : uint8_t {
    Byte = 0,
    Short = 1,
    Int = 2,
    Float = 3,
    String = 4,
    Item = 5,
    Pos = 6,
    Int64 = 7,
};

// One synchronised value: its type code, its id (0 to 31) and whether it
// changed since it was last packed as changed.
class DataItem {
public:
    DataItem(DataItemType type, uint8_t id) : type(type), id(id) {}
    virtual ~DataItem() = default;

    bool hasSameType(const DataItem& other) const { return type == other.type; }
    // A copy with the same type, id and value; the copy starts dirty.
    virtual std::unique_ptr<DataItem> clone() const = 0;

    DataItemType type;
    uint8_t id;
    bool dirty = true;
};

// The value type T is one of int8_t, int16_t, int32_t, float, std::string,
// ItemInstance, TilePos and int64_t.
template <typename T>
constexpr DataItemType dataItemTypeOf() {
    if constexpr (std::is_same_v<T, int8_t>) {
        return DataItemType::Byte;
    } else if constexpr (std::is_same_v<T, int16_t>) {
        return DataItemType::Short;
    } else if constexpr (std::is_same_v<T, int32_t>) {
        return DataItemType::Int;
    } else if constexpr (std::is_same_v<T, float>) {
        return DataItemType::Float;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return DataItemType::String;
    } else if constexpr (std::is_same_v<T, ItemInstance>) {
        return DataItemType::Item;
    } else if constexpr (std::is_same_v<T, TilePos>) {
        return DataItemType::Pos;
    } else {
        static_assert(std::is_same_v<T, int64_t>, "not a synchronised value type");
        return DataItemType::Int64;
    }
}

template <typename T>
class DataItem2 : public DataItem {
public:
    DataItem2(uint8_t id, T value) : DataItem(dataItemTypeOf<T>(), id), value(std::move(value)) {}

    std::unique_ptr<DataItem> clone() const override { return std::make_unique<DataItem2<T>>(id, value); }

    T value;
};

using DataItemList = std::vector<std::unique_ptr<DataItem>>;

// The synchronised data of an entity: up to 32 typed values by id, and the
// range of ids changed since the last packDirty. The host changes values
// through the table; once per tick the changed ones travel to the clients
// in a value list, and the whole table travels when a client copy is made.
//
// A value list is, per item, a header byte (type << 5 | id) and the value
// (little-endian on the packets' streams; a string is an int16 length and
// its bytes, a stack an int16 id, a byte count and an int16 aux value, a
// position three int32), ended by the byte 127.
//
// Used by the thread that ticks the entity's level.
class EntityDataTable {
public:
    static constexpr uint8_t kMaxId = 31;
    static constexpr int8_t kEndOfList = 127;

    // Nothing when id is above 31 or already defined; else a new dirty item.
    template <typename T>
    void define(uint8_t id, T value) {
        if (id > kMaxId || (id < items.size() && items[id] != nullptr)) {
            return;
        }
        if (items.size() <= id) {
            items.resize(static_cast<size_t>(id) + 1);
        }
        items[id] = std::make_unique<DataItem2<T>>(id, std::move(value));
        _markDirty(id);
    }

    // Stores a value that differs from the one held (an equal one, and a
    // NaN, change nothing) and marks the item changed. Nothing for an id
    // not defined with that type.
    template <typename T>
    void set(uint8_t id, const T& value) {
        DataItem2<T>* item = _find<T>(id);
        if (item == nullptr || _equal(item->value, value)) {
            return;
        }
        item->value = value;
        item->dirty = true;
        _markDirty(id);
    }

    // Marks a defined item changed without changing it, so that it is sent
    // again.
    void markDirty(uint8_t id);
    // Set or clear one bit of a byte item; marked changed only when the bit
    // changed.
    void setFlag(uint8_t id, int32_t bit);
    void clearFlag(uint8_t id, int32_t bit);
    // The bit of a byte item; false for anything else.
    bool getFlag(uint8_t id, int32_t bit) const { return (getByte(id) >> bit & 1) != 0; }

    // Reads give 0, the empty string or the empty stack for an id that is
    // not defined with that type.
    int8_t getByte(uint8_t id) const { return _get<int8_t>(id, 0); }
    int16_t getShort(uint8_t id) const { return _get<int16_t>(id, 0); }
    int32_t getInt(uint8_t id) const { return _get<int32_t>(id, 0); }
    int64_t getInt64(uint8_t id) const { return _get<int64_t>(id, 0); }
    float getFloat(uint8_t id) const { return _get<float>(id, 0.0f); }
    TilePos getPos(uint8_t id) const { return _get<TilePos>(id, TilePos()); }
    const std::string& getString(uint8_t id) const;
    const ItemInstance& getItemInstance(uint8_t id) const;

    // Some id changed since the last packDirty.
    bool isDirty() const { return minDirtyId <= maxDirtyId; }
    // Copies of every defined item, in id order; dirty flags untouched.
    DataItemList packAll() const;
    // Copies of the changed items, in id order, which count as sent: their
    // dirty flags and the range are cleared. Empty for a clean table.
    DataItemList packDirty();

    static void writeItem(IDataOutput& out, const DataItem& item);
    // Every item through writeItem, then the end byte.
    static void writeList(IDataOutput& out, const DataItemList& list);
    // Reads a value list up to its end byte or the end of the stream.
    // Stack ids that name no item give invalid stacks.
    static DataItemList unpack(IDataInput& in);
    // Stores each unpacked value whose id this table defines with the same
    // type, and tells `receiver` (may be null) of each; the others are
    // skipped.
    void assignValues(const DataItemList& list, Entity* receiver);

    // By id; null where nothing is defined. Never longer than 32.
    std::vector<std::unique_ptr<DataItem>> items;
    // The changed range: 255 and 0 when nothing changed.
    uint8_t minDirtyId = 255;
    uint8_t maxDirtyId = 0;

private:
    void _markDirty(uint8_t id) {
        minDirtyId = id < minDirtyId ? id : minDirtyId;
        maxDirtyId = id > maxDirtyId ? id : maxDirtyId;
    }

    template <typename T>
    DataItem2<T>* _find(uint8_t id) const {
        if (id >= static_cast<uint8_t>(items.size()) || items[id] == nullptr ||
            items[id]->type != dataItemTypeOf<T>()) {
            return nullptr;
        }
        return static_cast<DataItem2<T>*>(items[id].get());
    }
    template <typename T>
    T _get(uint8_t id, T fallback) const {
        const DataItem2<T>* item = _find<T>(id);
        return item != nullptr ? item->value : fallback;
    }

    template <typename T>
    static bool _equal(const T& a, const T& b) {
        return a == b;
    }
    static bool _equal(const float& stored, const float& value) {
        return std::isnan(value) || stored == value;
    }
    static bool _equal(const ItemInstance& a, const ItemInstance& b);
};
