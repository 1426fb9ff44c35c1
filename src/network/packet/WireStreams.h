#pragma once

#include "RakNet/BitStream.h"
#include "world/entity/EntityDataTable.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

class CompoundTag;
class ItemInstance;
struct Vec3;

// Writes a message's fields into a bit stream in the protocol's forms:
// numbers big-endian, single bytes as they are, booleans as a byte or a
// bit, two string forms, item stacks, value lists and tags. The stream
// belongs to the caller.
class WireWriter {
public:
    explicit WireWriter(RakNet::BitStream& stream) : stream(stream) {}

    template <typename T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) void write(T value) { stream.Write(value); }
    void writeByteBool(bool value) { stream.Write(static_cast<uint8_t>(value ? 1 : 0)); }
    // One bit; what follows is not byte-aligned.
    void writeBit(bool value) { stream.Write(value); }
    void writeVec3(const Vec3& v);
    // The RakNet string: a uint16 length of the text up to its first zero
    // byte, padding to the byte boundary, the bytes.
    void writeString(std::string_view text);
    // A uint16 length and the bytes, unaligned; at most 65535 bytes travel.
    void writeRawString(std::string_view text);
    void writeBytes(std::string_view bytes);
    // The item stack form; `reduced` for the equipment of others.
    void writeItem(const ItemInstance& item, bool reduced);
    // A value list, closed by its end byte, in the byte-stream format.
    void writeEntityData(const DataItemList& items);
    // One named tag in the byte-stream format.
    void writeCompound(const CompoundTag& tag);

    RakNet::BitStream& stream;
};

// Reads a message's fields in the forms of WireWriter. The first read that
// runs past the end of the message moves the stream to its end, so that it
// and every read after it read nothing and leave their fields as they were:
// a truncated message keeps its defaults from the first field it lacks.
// Counts read from the wire are never trusted beyond what the rest of the
// message can hold (fit). The stream belongs to the caller.
class WireReader {
public:
    explicit WireReader(RakNet::BitStream& stream) : stream(stream) {}

    template <typename T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) bool read(T& value) {
        return stream.Read(value) || _fail();
    }
    // Any non-zero byte is true.
    bool readByteBool(bool& value);
    bool readBit(bool& value);
    // Each coordinate on its own: a cut-off vector keeps its last ones.
    bool readVec3(Vec3& v);
    // Cut at its first zero byte.
    bool readString(std::string& text);
    bool readRawString(std::string& text);
    bool readBytes(std::string& bytes, size_t count);
    // A stack cut off before its count and aux value reads nothing.
    bool readItem(ItemInstance& item);
    // Up to the end byte or the end of the message.
    void readEntityData(DataItemList& items);
    // False, leaving tag alone, unless a compound is at the root.
    bool readCompound(CompoundTag& tag);
    // Moves to the end: the rest of the message is not read.
    void skipRest() { stream.IgnoreBits(stream.GetNumberOfUnreadBits()); }

    bool atEnd() const { return stream.GetNumberOfUnreadBits() == 0; }
    // How many of `count` elements of at least minBits bits each the rest of
    // the message can hold: what a reader may reserve.
    size_t fit(uint64_t count, size_t minBits) const {
        const uint64_t room = stream.GetNumberOfUnreadBits() / minBits;
        return static_cast<size_t>(count < room ? count : room);
    }
    // No read has run past the end.
    bool ok() const { return !failed; }

    RakNet::BitStream& stream;

private:
    bool _fail() {
        failed = true;
        skipRest();
        return false;
    }

    bool failed = false;
};
