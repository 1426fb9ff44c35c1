#include "nbt/Tag.h"

#include "nbt/ByteArrayTag.h"
#include "nbt/ByteTag.h"
#include "nbt/CompoundTag.h"
#include "nbt/DoubleTag.h"
#include "nbt/EndTag.h"
#include "nbt/FloatTag.h"
#include "nbt/Int64Tag.h"
#include "nbt/IntArrayTag.h"
#include "nbt/IntTag.h"
#include "nbt/ListTag.h"
#include "nbt/ShortTag.h"
#include "nbt/StringTag.h"
#include "util/IDataInput.h"
#include "util/IDataOutput.h"

#include <ostream>

bool Tag::equals(const Tag& other) const {
    return getId() == other.getId() && getName() == other.getName();
}

void Tag::print(const std::string& prefix, std::ostream& out) const {
    out << prefix << getTagName(getId());
    const std::string& name = getName();
    if (!name.empty()) {
        out << "(\"" << name << "\")";
    }
    out << ": " << toString() << "\n";
}

void Tag::setName(std::string) {}

const std::string& Tag::getName() const {
    static const std::string empty;
    return empty;
}

std::unique_ptr<Tag> Tag::newTag(uint8_t type, std::string name) {
    switch (type) {
    case End: return std::make_unique<EndTag>();
    case Byte: return std::make_unique<ByteTag>();
    case Short: return std::make_unique<ShortTag>();
    case Int: return std::make_unique<IntTag>();
    case Int64: return std::make_unique<Int64Tag>();
    case Float: return std::make_unique<FloatTag>();
    case Double: return std::make_unique<DoubleTag>();
    case ByteArray: return std::make_unique<ByteArrayTag>();
    case String: return std::make_unique<StringTag>();
    case List: return std::make_unique<ListTag>();
    case Compound: {
        auto compound = std::make_unique<CompoundTag>();
        compound->setName(std::move(name));
        return compound;
    }
    case IntArray: return std::make_unique<IntArrayTag>();
    default: return nullptr;
    }
}

std::string_view Tag::getTagName(uint8_t type) {
    switch (type) {
    case End: return "TAG_End";
    case Byte: return "TAG_Byte";
    case Short: return "TAG_Short";
    case Int: return "TAG_Int";
    case Int64: return "TAG_Long";
    case Float: return "TAG_Float";
    case Double: return "TAG_Double";
    case ByteArray: return "TAG_Byte_Array";
    case String: return "TAG_String";
    case List: return "TAG_List";
    case Compound: return "TAG_Compound";
    case IntArray: return "TAG_Int_Array";
    default: return "UNKNOWN";
    }
}

Tag::ReadResult Tag::_readNamedTag(IDataInput& in, std::string& name, int32_t depth,
                                   std::unique_ptr<Tag>& out) {
    const auto type = static_cast<uint8_t>(in.readByte());
    if (type == End) {
        out = std::make_unique<EndTag>();
        return ReadResult::Ok;
    }
    name = in.readString();
    std::unique_ptr<Tag> tag = newTag(type, std::string());
    if (tag == nullptr) {
        return ReadResult::UnknownType;
    }
    if (type == Compound) {
        tag->setName(name);
    }
    if (!tag->_load(in, depth)) {
        return ReadResult::Malformed;
    }
    out = std::move(tag);
    return ReadResult::Ok;
}

std::unique_ptr<Tag> Tag::readNamedTag(IDataInput& in, std::string& name) {
    std::unique_ptr<Tag> tag;
    if (_readNamedTag(in, name, 0, tag) != ReadResult::Ok) {
        return nullptr;
    }
    return tag;
}

void Tag::writeNamedTag(std::string_view name, const Tag& tag, IDataOutput& out) {
    const uint8_t id = tag.getId();
    out.writeByte(static_cast<int8_t>(id));
    if (id != End) {
        out.writeString(name);
        tag.write(out);
    }
}

std::unique_ptr<CompoundTag> Tag::readRootCompound(IDataInput& in) {
    std::string name;
    std::unique_ptr<Tag> tag;
    if (_readNamedTag(in, name, 0, tag) != ReadResult::Ok || tag->getId() != Compound) {
        return nullptr;
    }
    return std::unique_ptr<CompoundTag>(static_cast<CompoundTag*>(tag.release()));
}

void Tag::writeRootCompound(const CompoundTag* tag, IDataOutput& out) {
    if (tag != nullptr) {
        writeNamedTag(tag->getName(), *tag, out);
    }
}
