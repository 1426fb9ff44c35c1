/*
 * Keeps an entity's typed values, tracks which of them changed, and moves them through streams as
 * value lists. On the sending side a change sets the item's dirty flag and widens the id range,
 * packDirty or packAll clones items into a list, and writeList encodes it. On the receiving side
 * unpack rebuilds such a list and assignValues stores it in a table that already defines the same
 * ids with the same types. The flag and the range must change together, because packDirty looks
 * only inside the range and there takes only flagged items.
 */
#include "world/entity/EntityDataTable.h"

#include "nbt/CompoundTag.h"
#include "util/IDataInput.h"
#include "util/IDataOutput.h"
#include "world/entity/Entity.h"

namespace {

// getString returns a reference, so its fallback must be an object that outlives the call.
const std::string kNoString;

template <typename T>
void _assign(EntityDataTable& table, const DataItem& item) {
    // The downcast holds only because assignValues has matched the type code first. Going through
    // set means an equal value leaves the item clean, while a new one marks it changed in this
    // table too.
    table.set<T>(item.id, static_cast<const DataItem2<T>&>(item).value);
}

} // namespace

void EntityDataTable::markDirty(uint8_t id) {
    if (id < items.size() && items[id] != nullptr) {
        items[id]->dirty = true;
        _markDirty(id);
    }
}

void EntityDataTable::setFlag(uint8_t id, int32_t bit) {
    DataItem2<int8_t>* item = _find<int8_t>(id);
    if (item == nullptr || (item->value >> bit & 1) != 0) {
        return;
    }
    // The arithmetic is done in int and narrowed back. Setting bit 7 of 0 gives 128, stored as
    // -128; a later shift by 7 gives -1, whose lowest bit still reads as 1.
    item->value = static_cast<int8_t>(item->value | 1 << bit);
    item->dirty = true;
    _markDirty(id);
}

void EntityDataTable::clearFlag(uint8_t id, int32_t bit) {
    DataItem2<int8_t>* item = _find<int8_t>(id);
    if (item == nullptr || (item->value >> bit & 1) == 0) {
        return;
    }
    // Clearing bit 7 of -128 gives -256 in int, which narrows to 0, so the sign bit clears like
    // the others.
    item->value = static_cast<int8_t>(item->value & ~(1 << bit));
    item->dirty = true;
    _markDirty(id);
}

const std::string& EntityDataTable::getString(uint8_t id) const {
    const DataItem2<std::string>* item = _find<std::string>(id);
    return item != nullptr ? item->value : kNoString;
}

const ItemInstance& EntityDataTable::getItemInstance(uint8_t id) const {
    static const ItemInstance empty;
    const DataItem2<ItemInstance>* item = _find<ItemInstance>(id);
    // The reference is to the held value itself: a later set on this id assigns in place and shows
    // through it. Copy the stack to keep the old one.
    return item != nullptr ? item->value : empty;
}

bool EntityDataTable::_equal(const ItemInstance& a, const ItemInstance& b) {
    if (a.count != b.count || a.item != b.item || a.aux != b.aux) {
        return false;
    }
    // With a tag missing on either side, the stacks are equal only if both lack one. A null tag
    // and a present but empty tag therefore count as different, and equals is reached only with
    // two tags.
    if (a.userData == nullptr || b.userData == nullptr) {
        return a.userData == b.userData;
    }
    return a.userData->equals(*b.userData);
}

DataItemList EntityDataTable::packAll() const {
    DataItemList list;
    for (const std::unique_ptr<DataItem>& item : items) {
        if (item != nullptr) {
            list.push_back(item->clone());
        }
    }
    return list;
}

DataItemList EntityDataTable::packDirty() {
    DataItemList list;
    // The range is only an outer bound: after changes to ids 2 and 9 it covers 2 to 9, and the
    // flag test drops the untouched ids between. In a clean table 255 is above 0, so the loop
    // never runs.
    for (size_t id = minDirtyId; id <= maxDirtyId && id < items.size(); ++id) {
        DataItem* item = items[id].get();
        if (item != nullptr && item->dirty) {
            item->dirty = false;
            list.push_back(item->clone());
        }
    }
    // Back to the empty range, so that isDirty turns false and the next change sets both ends
    // afresh.
    minDirtyId = 255;
    maxDirtyId = 0;
    return list;
}

void EntityDataTable::writeItem(IDataOutput& out, const DataItem& item) {
    // Type in the upper three bits, id in the lower five: an Int with id 5 gives 2 << 5 | 5 = 69.
    out.writeByte(static_cast<int8_t>((static_cast<uint8_t>(item.type) << 5 | (item.id & 0x1F)) & 0xFF));
    switch (item.type) {
    case DataItemType::Byte: out.writeByte(static_cast<const DataItem2<int8_t>&>(item).value); break;
    case DataItemType::Short: out.writeShort(static_cast<const DataItem2<int16_t>&>(item).value); break;
    case DataItemType::Int: out.writeInt(static_cast<const DataItem2<int32_t>&>(item).value); break;
    case DataItemType::Float: out.writeFloat(static_cast<const DataItem2<float>&>(item).value); break;
    case DataItemType::String:
        // The length is masked to 15 bits and exactly that many bytes follow.
        out.writeString(static_cast<const DataItem2<std::string>&>(item).value);
        break;
    case DataItemType::Item: {
        // An empty stack goes as id 0, one that names nothing as id -1.
        const ItemInstance& stack = static_cast<const DataItem2<ItemInstance>&>(item).value;
        // These three fields are all that is written of a stack; its userData is not part of a
        // value list.
        out.writeShort(static_cast<int16_t>(stack.getId()));
        out.writeByte(static_cast<int8_t>(stack.count));
        out.writeShort(stack.aux);
        break;
    }
    case DataItemType::Pos: {
        const TilePos& pos = static_cast<const DataItem2<TilePos>&>(item).value;
        out.writeInt(pos.x);
        out.writeInt(pos.y);
        out.writeInt(pos.z);
        break;
    }
    case DataItemType::Int64: out.writeLongLong(static_cast<const DataItem2<int64_t>&>(item).value); break;
    }
}

void EntityDataTable::writeList(IDataOutput& out, const DataItemList& list) {
    for (const std::unique_ptr<DataItem>& item : list) {
        writeItem(out, *item);
    }
    out.writeByte(kEndOfList);
}

DataItemList EntityDataTable::unpack(IDataInput& in) {
    DataItemList list;
    // An empty stream holds no header: nothing is read past its end.
    while (in.numBytesLeft() > 0) {
        const int8_t header = in.readByte();
        if (header == kEndOfList) {
            break;
        }
        const auto id = static_cast<uint8_t>(header & 0x1F);
        // The header is signed, so the shift drags the sign down and the mask removes it: type 7
        // with id 3 is read as -29, shifts to -1 and masks to 7. Three bits give 0 to 7, and each
        // has a case.
        switch (static_cast<DataItemType>(header >> 5 & 7)) {
        case DataItemType::Byte:
            list.push_back(std::make_unique<DataItem2<int8_t>>(id, in.readByte()));
            break;
        case DataItemType::Short:
            list.push_back(std::make_unique<DataItem2<int16_t>>(id, in.readShort()));
            break;
        case DataItemType::Int: list.push_back(std::make_unique<DataItem2<int32_t>>(id, in.readInt())); break;
        case DataItemType::Float:
            list.push_back(std::make_unique<DataItem2<float>>(id, in.readFloat()));
            break;
        case DataItemType::String:
            list.push_back(std::make_unique<DataItem2<std::string>>(id, in.readString()));
            break;
        case DataItemType::Item: {
            // Each part is read in its own statement because the order in which call arguments are
            // evaluated is not fixed. The position below does the same.
            const int16_t itemId = in.readShort();
            const auto count = static_cast<uint8_t>(in.readByte());
            const int16_t aux = in.readShort();
            // An id outside the item table gives an invalid stack.
            list.push_back(std::make_unique<DataItem2<ItemInstance>>(id, ItemInstance(itemId, count, aux)));
            break;
        }
        case DataItemType::Pos: {
            const int32_t x = in.readInt();
            const int32_t y = in.readInt();
            const int32_t z = in.readInt();
            list.push_back(std::make_unique<DataItem2<TilePos>>(id, TilePos(x, y, z)));
            break;
        }
        case DataItemType::Int64:
            list.push_back(std::make_unique<DataItem2<int64_t>>(id, in.readLongLong()));
            break;
        }
    }
    return list;
}

void EntityDataTable::assignValues(const DataItemList& list, Entity* receiver) {
    for (const std::unique_ptr<DataItem>& item : list) {
        const uint8_t id = item->id;
        // Ids come from the stream, so they are checked against the table before use. The type
        // match is also what makes the casts in _assign valid. If a list repeats an id, the last
        // value stays.
        if (id >= items.size() || items[id] == nullptr || !items[id]->hasSameType(*item)) {
            continue;
        }
        switch (item->type) {
        case DataItemType::Byte: _assign<int8_t>(*this, *item); break;
        case DataItemType::Short: _assign<int16_t>(*this, *item); break;
        case DataItemType::Int: _assign<int32_t>(*this, *item); break;
        case DataItemType::Float: _assign<float>(*this, *item); break;
        case DataItemType::String: _assign<std::string>(*this, *item); break;
        case DataItemType::Item: _assign<ItemInstance>(*this, *item); break;
        case DataItemType::Pos: _assign<TilePos>(*this, *item); break;
        case DataItemType::Int64: _assign<int64_t>(*this, *item); break;
        }
        // Told after the value is stored, so the receiver reads the new one. It is told even when
        // set found the value equal and changed nothing.
        if (receiver != nullptr) {
            receiver->onSynchedDataUpdate(id);
        }
    }
}
