/*
 * Carries strings, raw bytes, vectors, items, value lists and tags between their types and the bit
 * stream. Items, lists and tags are coded by their own classes, the last two through byte-stream
 * adapters laid over the same stream. On the way in, byte counts are compared with the unread bits
 * before memory is taken, and strings replace their target after the read has succeeded.
 */
#include "network/packet/WireStreams.h"

#include "Core/Math/Vec3.h"
#include "RakNet/RakDataInput.h"
#include "RakNet/RakDataOutput.h"
#include "RakNet/RakString.h"
#include "nbt/CompoundTag.h"
#include "world/item/ItemInstance.h"

#include <algorithm>
#include <limits>

void WireWriter::writeVec3(const Vec3& v) {
    write(v.x);
    write(v.y);
    write(v.z);
}

void WireWriter::writeString(std::string_view text) {
    stream.Write(RakNet::RakString(text));
}

void WireWriter::writeRawString(std::string_view text) {
    // Capped before the cast: a size of 65536 would otherwise be announced as 0 while its bytes
    // still followed.
    const size_t length = std::min<size_t>(text.size(), std::numeric_limits<uint16_t>::max());
    stream.Write(static_cast<uint16_t>(length));
    stream.Write(text.data(), static_cast<unsigned int>(length));
}

void WireWriter::writeBytes(std::string_view bytes) {
    stream.Write(bytes.data(), static_cast<unsigned int>(bytes.size()));
}

void WireWriter::writeItem(const ItemInstance& item, bool reduced) {
    item.writeNetwork(stream, reduced);
}

void WireWriter::writeEntityData(const DataItemList& items) {
    RakDataOutput out(stream);
    EntityDataTable::writeList(out, items);
}

void WireWriter::writeCompound(const CompoundTag& tag) {
    RakDataOutput out(stream);
    Tag::writeNamedTag(tag.getName(), tag, out);
}

bool WireReader::readByteBool(bool& value) {
    uint8_t byte = 0;
    if (!read(byte)) {
        return false;
    }
    value = byte != 0;
    return true;
}

bool WireReader::readBit(bool& value) {
    return stream.Read(value) || _fail();
}

bool WireReader::readVec3(Vec3& v) {
    return read(v.x) && read(v.y) && read(v.z);
}

bool WireReader::readString(std::string& text) {
    RakNet::RakString read;
    if (!stream.Read(read)) {
        return _fail();
    }
    text = read.C_String();
    return true;
}

bool WireReader::readRawString(std::string& text) {
    uint16_t length = 0;
    // A length of 0 succeeds and empties the text.
    return read(length) && readBytes(text, length);
}

bool WireReader::readBytes(std::string& bytes, size_t count) {
    if (count > stream.GetNumberOfUnreadBits() / 8) {
        return _fail();
    }
    // Filled apart from the target, which is replaced once the bytes are there.
    std::string read(count, '\0');
    stream.Read(read.data(), static_cast<unsigned int>(count));
    bytes = std::move(read);
    return true;
}

bool WireReader::readItem(ItemInstance& item) {
    // The id is read ahead just to learn how many bits must follow it.
    const RakNet::BitSize_t start = stream.GetReadOffset();
    int16_t id = 0;
    if (!read(id)) {
        return false;
    }
    // The count and the aux value follow every id but -1.
    if (id != -1 && stream.GetNumberOfUnreadBits() < 24) {
        return _fail();
    }
    // Back to the start of the item, since readNetwork reads the id itself.
    stream.SetReadOffset(start);
    item = ItemInstance::readNetwork(stream);
    return true;
}

void WireReader::readEntityData(DataItemList& items) {
    RakDataInput in(stream);
    items = EntityDataTable::unpack(in);
}

bool WireReader::readCompound(CompoundTag& tag) {
    RakDataInput in(stream);
    std::string name;
    std::unique_ptr<Tag> root = Tag::readNamedTag(in, name);
    // The id is checked first because the cast below relies on the root being a CompoundTag.
    if (root == nullptr || root->getId() != Tag::Compound) {
        return false;
    }
    tag = std::move(static_cast<CompoundTag&>(*root));
    // Set after the assignment, so that the name read from the stream is the one that remains.
    tag.setName(std::move(name));
    return true;
}
