/*
 * Turns bytes into tag trees and back, and supplies the defaults that the tag classes share.
 * Reading goes from readRootCompound or readNamedTag to _readNamedTag, which takes the type byte
 * and name, has newTag make the object and lets its _load consume the payload. Writing mirrors
 * this in writeNamedTag. The scanner follows the same layout over raw bytes, moving one position
 * forward and building nothing. A new kind of tag has to be added to newTag, getTagName and the
 * scanner's payload and upper type bound alike.
 */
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

#include <cstring>
#include <ostream>

namespace {

// Walks the bytes of a tree without building it.
class WholeTreeScanner {
public:
    explicit WholeTreeScanner(std::string_view bytes) : bytes(bytes) {}

    // The operands consume bytes from left to right, so their order is the layout itself. The
    // smallest whole tree is the four bytes 10, 0, 0, 0: type Compound, a two-byte name length of
    // 0, then the end byte, which leaves position at 4, the size.
    bool root() {
        uint8_t type = 0;
        return byte(type) && type == Tag::Compound && text() && payload(Tag::Compound, 0) &&
               position == bytes.size();
    }

private:
    bool take(size_t count) {
        // position never passes the size, so the subtraction cannot wrap, whereas position + count
        // could.
        if (count > bytes.size() - position) {
            return false;
        }
        position += count;
        return true;
    }
    bool byte(uint8_t& out) {
        if (position >= bytes.size()) {
            return false;
        }
        out = static_cast<uint8_t>(bytes[position++]);
        return true;
    }
    // A little-endian count; false when short or negative.
    bool count(size_t width, int64_t& out) {
        if (width > bytes.size() - position) {
            return false;
        }
        // Starts at zero because a width of 2 fills only half of it. The width must not exceed 4,
        // the size of value.
        uint32_t value = 0;
        std::memcpy(&value, bytes.data() + position, width);
        position += width;
        // Narrowing to the signed type of that width brings out the sign: bytes FF FF give 65535,
        // then -1, which is refused.
        out = width == 2 ? int64_t{static_cast<int16_t>(value)} : int64_t{static_cast<int32_t>(value)};
        return out >= 0;
    }
    bool text() {
        int64_t length = 0;
        return count(2, length) && take(static_cast<size_t>(length));
    }
    bool payload(uint8_t type, int32_t depth) {
        int64_t n = 0;
        switch (type) {
        case Tag::Byte: return take(1);
        case Tag::Short: return take(2);
        case Tag::Int:
        case Tag::Float: return take(4);
        case Tag::Int64:
        case Tag::Double: return take(8);
        case Tag::ByteArray: return count(4, n) && take(static_cast<size_t>(n));
        case Tag::String: return text();
        case Tag::IntArray:
            // The bound is checked by division before multiplying, so n * 4 cannot overflow
            // size_t.
            return count(4, n) && static_cast<uint64_t>(n) <= (bytes.size() - position) / 4 &&
                   take(static_cast<size_t>(n) * 4);
        case Tag::List: {
            uint8_t element = 0;
            // The root has depth 0, so a container at depth 512 passes and one at 513 fails. This
            // bounds the recursion.
            if (depth > Tag::kMaxDepth || !byte(element) || element > Tag::IntArray || !count(4, n)) {
                return false;
            }
            // Stricter than ListTag::_load, which takes such a list as empty.
            if (n > 0 && element == Tag::End) {
                return false;
            }
            // Elements have no type byte or name of their own. Each takes at least one byte, so an
            // inflated count fails once the bytes run out.
            for (int64_t i = 0; i < n; ++i) {
                if (!payload(element, depth + 1)) {
                    return false;
                }
            }
            return true;
        }
        case Tag::Compound:
            if (depth > Tag::kMaxDepth) {
                return false;
            }
            for (;;) {
                uint8_t entry = 0;
                // The payload length of an unknown type cannot be told, so the scan cannot step
                // over it.
                if (!byte(entry) || entry > Tag::IntArray) {
                    return false;
                }
                if (entry == Tag::End) {
                    return true;
                }
                // Names are only measured, so two entries with the same name pass.
                if (!text() || !payload(entry, depth + 1)) {
                    return false;
                }
            }
        default: return false;
        }
    }

    std::string_view bytes;
    size_t position = 0;
};

} // namespace

// Overrides call this before casting other to their own class. Tags without a name compare as ""
// on both sides.
bool Tag::equals(const Tag& other) const {
    return getId() == other.getId() && getName() == other.getName();
}

// An IntTag holding 7 gives "TAG_Int: 7" after the prefix; the quoted name appears only when it is
// not empty.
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
    // Static because the function returns a reference, which must outlive the call.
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

// Labels can differ from the enumerators: Int64 prints as "TAG_Long".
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
    // The name is consumed before the type is judged, so an unknown type still overwrites name and
    // leaves the input just past it.
    name = in.readString();
    std::unique_ptr<Tag> tag = newTag(type, std::string());
    if (tag == nullptr) {
        return ReadResult::UnknownType;
    }
    // The compound gets its own copy, since name stays with the caller.
    if (type == Compound) {
        tag->setName(name);
    }
    if (!tag->_load(in, depth)) {
        return ReadResult::Malformed;
    }
    // Set only on success; after a failure out is as the caller left it.
    out = std::move(tag);
    return ReadResult::Ok;
}

std::unique_ptr<Tag> Tag::readNamedTag(IDataInput& in, std::string& name) {
    std::unique_ptr<Tag> tag;
    // Both kinds of failure become null here; callers that must tell them apart use _readNamedTag.
    if (_readNamedTag(in, name, 0, tag) != ReadResult::Ok) {
        return nullptr;
    }
    return tag;
}

void Tag::writeNamedTag(std::string_view name, const Tag& tag, IDataOutput& out) {
    const uint8_t id = tag.getId();
    out.writeByte(static_cast<int8_t>(id));
    // An end tag is the type byte alone, matching the early return in _readNamedTag.
    if (id != End) {
        out.writeString(name);
        tag.write(out);
    }
}

std::unique_ptr<CompoundTag> Tag::readRootCompound(IDataInput& in) {
    std::string name;
    std::unique_ptr<Tag> tag;
    // Ok guarantees a tag, so getId is reached only with a non-null pointer.
    if (_readNamedTag(in, name, 0, tag) != ReadResult::Ok || tag->getId() != Compound) {
        return nullptr;
    }
    // The id has proved the type, so the cast is valid; release hands over ownership without
    // destroying the tree.
    return std::unique_ptr<CompoundTag>(static_cast<CompoundTag*>(tag.release()));
}

void Tag::writeRootCompound(const CompoundTag* tag, IDataOutput& out) {
    if (tag != nullptr) {
        writeNamedTag(tag->getName(), *tag, out);
    }
}

bool Tag::isWholeRootCompound(std::string_view bytes) {
    return WholeTreeScanner(bytes).root();
}
