// The fields of the messages of tiles, chunks and level events.

#include "network/packet/PacketFields.h"

#include "network/packet/WireStreams.h"
#include "world/level/net/LevelPackets.h"
#include "world/level/net/TilePackets.h"

#include <cstdint>
#include <vector>

namespace {

// A tile given by its distance from the centre of an explosion. Three signed bytes travel in place
// of three int32 coordinates, 3 bytes instead of 12.
struct TileOffset {
    int8_t x;
    int8_t y;
    int8_t z;
};

// v - base when a signed byte holds it.
bool offsetOf(int32_t v, int32_t base, int8_t& offset) {
    // Taken in 64 bits because two int32 values can differ by more than an int32 holds. With base
    // 100, v = 227 gives 127 and fits, while 228 gives 128 and is refused, leaving offset
    // untouched.
    const int64_t d = static_cast<int64_t>(v) - base;
    if (d < INT8_MIN || d > INT8_MAX) {
        return false;
    }
    offset = static_cast<int8_t>(d);
    return true;
}

// base + offset when an int32 holds it.
bool offsetFrom(int32_t base, int8_t offset, int32_t& v) {
    // Near the ends of the int32 range the sum would overflow: base 2147483647 with offset 1 has
    // to be refused, not wrapped to a negative coordinate.
    const int64_t sum = static_cast<int64_t>(base) + offset;
    if (sum < INT32_MIN || sum > INT32_MAX) {
        return false;
    }
    v = static_cast<int32_t>(sum);
    return true;
}

} // namespace

void PacketFields::write(WireWriter& out, const RemoveBlockPacket& packet) {
    out.write(packet.id);
    out.write(packet.pos.x);
    out.write(packet.pos.z);
    // The height goes last and as one byte, so 0 to 255 arrive unchanged and other values lose
    // their high bits. Nothing on the wire names the fields: read has to take them in this same
    // order.
    out.write(static_cast<uint8_t>(packet.pos.y));
}

void PacketFields::read(WireReader& in, RemoveBlockPacket& packet) {
    uint8_t y = 0;
    if (in.read(packet.id) && in.read(packet.pos.x) && in.read(packet.pos.z) && in.read(y)) {
        // Reached when all four reads succeeded. A message cut off earlier leaves the height as it
        // was, though id, x or z may already be filled in.
        packet.pos.y = y;
    }
}

void PacketFields::write(WireWriter& out, const UpdateBlockPacket& packet) {
    out.write(static_cast<uint32_t>(packet.entries.size()));
    for (const UpdateBlockPacket::Entry& entry : packet.entries) {
        out.write(entry.pos.x);
        out.write(entry.pos.z);
        out.write(static_cast<uint8_t>(entry.pos.y));
        out.write(entry.id);
        // Flags take the high four bits and data the low four: flags 3 and data 5 travel as 0x35.
        // The masks keep an oversized value out of the other half, so data 0x15 travels as 5.
        out.write(static_cast<uint8_t>((entry.flags & 0xF) << 4 | (entry.data & 0xF)));
    }
}

void PacketFields::read(WireReader& in, UpdateBlockPacket& packet) {
    uint32_t count = 0;
    if (!in.read(count)) {
        return;
    }
    // An entry is 88 bits, two 32-bit coordinates and three single bytes. With 22 bytes left, a
    // count of a million reserves room for 2 entries.
    packet.entries.reserve(in.fit(count, 32 * 2 + 8 * 3));
    for (uint32_t i = 0; i < count && !in.atEnd(); ++i) {
        UpdateBlockPacket::Entry entry;
        uint8_t y = 0;
        uint8_t flagsAndData = 0;
        if (!(in.read(entry.pos.x) && in.read(entry.pos.z) && in.read(y) && in.read(entry.id) &&
              in.read(flagsAndData))) {
            // The entry cut short is dropped, while the complete ones before it stay in the
            // packet.
            return;
        }
        entry.pos.y = y;
        entry.flags = flagsAndData >> 4;
        entry.data = flagsAndData & 0xF;
        packet.entries.push_back(entry);
    }
}

void PacketFields::write(WireWriter& out, const ExplodePacket& packet) {
    // The reader derives its centre from the same position by the same conversion. If one side
    // changed it, every tile would shift.
    const TilePos centre(packet.pos);
    // Collected before writing, because the count precedes the offsets and must not include tiles
    // that are left out.
    std::vector<TileOffset> offsets;
    offsets.reserve(packet.tiles.size());
    for (const TilePos& tile : packet.tiles) {
        TileOffset offset;
        // One coordinate out of reach drops the whole tile: with the centre at x = 10, a tile at x
        // = 138 is 128 away and is not sent.
        if (offsetOf(tile.x, centre.x, offset.x) && offsetOf(tile.y, centre.y, offset.y) &&
            offsetOf(tile.z, centre.z, offset.z)) {
            offsets.push_back(offset);
        }
    }
    out.writeVec3(packet.pos);
    out.write(packet.power);
    out.write(static_cast<int32_t>(offsets.size()));
    for (const TileOffset& offset : offsets) {
        out.write(offset.x);
        out.write(offset.y);
        out.write(offset.z);
    }
}

void PacketFields::read(WireReader& in, ExplodePacket& packet) {
    int32_t count = 0;
    // Stopping at a count of 0 or less also keeps the cast below from turning -1 into 4294967295.
    if (!(in.readVec3(packet.pos) && in.read(packet.power) && in.read(count)) || count <= 0) {
        return;
    }
    const TilePos centre(packet.pos);
    // An offset takes 24 bits, one byte for each axis.
    packet.tiles.reserve(in.fit(static_cast<uint32_t>(count), 24));
    for (int32_t i = 0; i < count && !in.atEnd(); ++i) {
        TileOffset offset;
        if (!(in.read(offset.x) && in.read(offset.y) && in.read(offset.z))) {
            return;
        }
        // A centre that is not a number floors to INT32_MIN: tiles past the
        // range of positions name nothing.
        TilePos tile;
        if (offsetFrom(centre.x, offset.x, tile.x) && offsetFrom(centre.y, offset.y, tile.y) &&
            offsetFrom(centre.z, offset.z, tile.z)) {
            packet.tiles.push_back(tile);
        }
    }
}

void PacketFields::write(WireWriter& out, const LevelEventPacket& packet) {
    out.write(packet.eventId);
    out.writeVec3(packet.pos);
    out.write(packet.data);
}

void PacketFields::read(WireReader& in, LevelEventPacket& packet) {
    (void)(in.read(packet.eventId) && in.readVec3(packet.pos) && in.read(packet.data));
}

void PacketFields::write(WireWriter& out, const TileEventPacket& packet) {
    out.write(packet.x);
    out.write(packet.y);
    out.write(packet.z);
    out.write(packet.b0);
    out.write(packet.b1);
}

void PacketFields::read(WireReader& in, TileEventPacket& packet) {
    (void)(in.read(packet.x) && in.read(packet.y) && in.read(packet.z) && in.read(packet.b0) &&
           in.read(packet.b1));
}

void PacketFields::write(WireWriter& out, const TileEntityDataPacket& packet) {
    out.write(packet.pos.x);
    out.write(packet.pos.y);
    out.write(packet.pos.z);
    out.writeCompound(packet.data);
}

void PacketFields::read(WireReader& in, TileEntityDataPacket& packet) {
    // The tag starts right after the three coordinates, so it is not attempted unless they were
    // all read.
    if (in.read(packet.pos.x) && in.read(packet.pos.y) && in.read(packet.pos.z)) {
        in.readCompound(packet.data);
    }
}

void PacketFields::write(WireWriter& out, const FullChunkDataPacket& packet) {
    out.write(packet.pos.x);
    out.write(packet.pos.z);
    // The reader takes this byte into layout and does not use its value, but it holds the place
    // before the length: dropping it on one side would misalign the rest.
    out.write(static_cast<uint8_t>(0));
    out.write(static_cast<int32_t>(packet.data.size()));
    out.writeBytes(packet.data);
}

void PacketFields::read(WireReader& in, FullChunkDataPacket& packet) {
    uint8_t layout = 0;
    int32_t length = 0;
    if (!(in.read(packet.pos.x) && in.read(packet.pos.z) && in.read(layout) && in.read(length))) {
        return;
    }
    // With 100 bytes left, a length of 101 is refused and the rest of the message discarded, so
    // data keeps its earlier content instead of part of a chunk.
    if (length < 0 || static_cast<uint32_t>(length) > in.stream.GetNumberOfUnreadBits() / 8) {
        in.skipRest();
        return;
    }
    in.readBytes(packet.data, static_cast<size_t>(length));
}
