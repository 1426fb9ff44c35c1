/*
 * Saves, loads, dumps, compares and copies a list whose elements share one type byte and one
 * count, each element being a bare payload after them. Loading reads that header, checks it, then
 * builds the elements through Tag::newTag and their own _load, one level deeper. The recorded
 * element type is set by add, _load and copy, while write goes by the first element.
 */
#include "nbt/ListTag.h"

#include "nbt/FloatTag.h"
#include "util/IDataInput.h"
#include "util/IDataOutput.h"

#include <ostream>

namespace {

// The fewest payload bytes an element of each kind takes, so that a count
// can be checked against the input left before anything is allocated.
int32_t _minPayloadBytes(uint8_t type) {
    switch (type) {
    case Tag::Byte: return 1;
    case Tag::Short: return 2;
    case Tag::Int: return 4;
    case Tag::Int64: return 8;
    case Tag::Float: return 4;
    case Tag::Double: return 8;
    case Tag::ByteArray: return 4;
    case Tag::String: return 2;
    // The five bytes are the inner list's type byte and int32 count; a compound's single byte
    // below is its end byte.
    case Tag::List: return 5;
    case Tag::Compound: return 1;
    case Tag::IntArray: return 4;
    // Zero marks a type that _load must refuse.
    default: return 0;
    }
}

} // namespace

void ListTag::write(IDataOutput& out) const {
    out.writeByte(static_cast<int8_t>(list.empty() ? uint8_t{Tag::Byte} : list.front()->getId()));
    out.writeInt(size());
    for (const std::unique_ptr<Tag>& tag : list) {
        tag->write(out);
    }
}

bool ListTag::_load(IDataInput& in, int32_t depth) {
    type = static_cast<uint8_t>(in.readByte());
    const int32_t count = in.readInt();
    list.clear();
    if (depth > kMaxDepth) {
        return false;
    }
    // Tested before the type is checked, so an empty list loads whatever its type byte says.
    if (count <= 0 || type == Tag::End) {
        // End elements carry no bytes and no value: nothing to make.
        return true;
    }
    const int32_t minBytes = _minPayloadBytes(type);
    // With 20 bytes left, at most 20 / 8 = 2 Int64 elements fit, so a count of 3 fails. The zero
    // test comes first to keep the division valid.
    if (minBytes == 0 || count > in.numBytesLeft() / minBytes) {
        return false;
    }
    list.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        // Not null here: the types with a non-zero minimum are all ones that newTag builds.
        std::unique_ptr<Tag> tag = Tag::newTag(type, std::string());
        if (!tag->_load(in, depth + 1)) {
            list.clear();
            return false;
        }
        list.push_back(std::move(tag));
    }
    return true;
}

std::string ListTag::toString() const {
    return std::to_string(list.size()) + " entries of type " + std::string(getTagName(type));
}

bool ListTag::equals(const Tag& other) const {
    if (!Tag::equals(other)) {
        return false;
    }
    const auto& that = static_cast<const ListTag&>(other);
    // Two empty lists with different element types are unequal.
    if (type != that.type || list.size() != that.list.size()) {
        return false;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i]->equals(*that.list[i])) {
            return false;
        }
    }
    return true;
}

void ListTag::print(const std::string& prefix, std::ostream& out) const {
    Tag::print(prefix, out);
    out << prefix << "{\n";
    const std::string inner = prefix + "   ";
    for (const std::unique_ptr<Tag>& tag : list) {
        tag->print(inner, out);
    }
    out << prefix << "}\n";
}

std::unique_ptr<Tag> ListTag::copy() const {
    auto copied = std::make_unique<ListTag>();
    // Set directly because an empty list has no element to take it from, and equals compares it.
    copied->type = type;
    copied->list.reserve(list.size());
    for (const std::unique_ptr<Tag>& tag : list) {
        copied->list.push_back(tag->copy());
    }
    return copied;
}

void ListTag::add(std::unique_ptr<Tag> tag) {
    if (tag != nullptr) {
        // The id is read before the move, which leaves tag null.
        type = tag->getId();
        list.push_back(std::move(tag));
    }
}

float ListTag::getFloat(int32_t i) const {
    const Tag* tag = get(i);
    return tag != nullptr && tag->getId() == Tag::Float ? static_cast<const FloatTag*>(tag)->data : 0.0f;
}
