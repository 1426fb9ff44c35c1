// The fields of the messages that make entities appear, move, change and go.

#include "network/packet/PacketFields.h"

#include "network/packet/WireStreams.h"
#include "world/level/net/EntityPackets.h"
#include "world/level/net/LevelPackets.h"
#include "world/level/net/SetEntityDataPacket.h"

#include <algorithm>
#include <limits>

namespace {

// The table's items when the packet was built from an entity, else its own.
void writeData(WireWriter& out, const EntityDataTable* table, const DataItemList& items) {
    // The readers in these functions fill items and leave data alone, so a packet that came off
    // the wire and is written again sends its items, as long as nobody sets data on it.
    if (table != nullptr) {
        out.writeEntityData(table->packAll());
    } else {
        out.writeEntityData(items);
    }
}

} // namespace

// There are no field tags or lengths around the fields, so this order is the format. A field
// added, moved or widened here needs the same change in the read below, or each later field is
// taken from the wrong bytes.
void PacketFields::write(WireWriter& out, const AddPlayerPacket& packet) {
    out.write(packet.uuid.most);
    out.write(packet.uuid.least);
    out.writeRawString(packet.name);
    out.write(packet.id);
    out.writeVec3(packet.pos);
    out.writeVec3(packet.motion);
    out.write(packet.yRot);
    out.write(packet.headYaw);
    out.write(packet.xRot);
    out.writeItem(packet.item, true);
    writeData(out, packet.data, packet.items);
}

void PacketFields::read(WireReader& in, AddPlayerPacket& packet) {
    // The chain follows the order of write and stops at the first read that fails. A packet cut
    // off after the name, for example, has its uuid and name set, while id and everything behind
    // it keep the values they had. The entity data is tried only when all the fields before it
    // arrived.
    if (in.read(packet.uuid.most) && in.read(packet.uuid.least) && in.readRawString(packet.name) &&
        in.read(packet.id) && in.readVec3(packet.pos) && in.readVec3(packet.motion) && in.read(packet.yRot) &&
        in.read(packet.headYaw) && in.read(packet.xRot) && in.readItem(packet.item)) {
        in.readEntityData(packet.items);
    }
}

void PacketFields::write(WireWriter& out, const RemovePlayerPacket& packet) {
    // The id comes before the uuid here, while AddPlayerPacket sends the uuid first; the two
    // layouts can't share code.
    out.write(packet.id);
    out.write(packet.uuid.most);
    out.write(packet.uuid.least);
}

void PacketFields::read(WireReader& in, RemovePlayerPacket& packet) {
    (void)(in.read(packet.id) && in.read(packet.uuid.most) && in.read(packet.uuid.least));
}

void PacketFields::write(WireWriter& out, const AddEntityPacket& packet) {
    out.write(packet.id);
    out.write(packet.type);
    out.writeVec3(packet.pos);
    out.writeVec3(packet.motion);
    out.write(packet.yRot);
    out.write(packet.xRot);
    writeData(out, packet.data, packet.items);
    // The count travels in 16 bits, so the list is cut at 65535 and the loop uses the same cut
    // count. With 70000 links, 65535 are announced and written; a bare cast would announce 4464
    // and the reader would take the rest for something else.
    const size_t count = std::min<size_t>(packet.links.size(), std::numeric_limits<uint16_t>::max());
    out.write(static_cast<uint16_t>(count));
    for (size_t i = 0; i < count; ++i) {
        out.write(packet.links[i].from);
        out.write(packet.links[i].to);
        out.write(packet.links[i].type);
    }
}

void PacketFields::read(WireReader& in, AddEntityPacket& packet) {
    if (!(in.read(packet.id) && in.read(packet.type) && in.readVec3(packet.pos) &&
          in.readVec3(packet.motion) && in.read(packet.yRot) && in.read(packet.xRot))) {
        return;
    }
    // The result isn't tested here; whether the links are read depends on the count that follows.
    in.readEntityData(packet.items);
    uint16_t count = 0;
    if (!in.read(count)) {
        return;
    }
    // The second argument is the size of one link in bits: two 64-bit ids and a byte, 136 in all.
    // It has to follow the fields read in the loop.
    packet.links.reserve(in.fit(count, 64 * 2 + 8));
    // The announced count is only an upper limit. If it says 5 and the data ends after two links,
    // the loop stops and those two are kept.
    for (uint16_t i = 0; i < count && !in.atEnd(); ++i) {
        EntityLink link;
        if (!(in.read(link.from) && in.read(link.to) && in.read(link.type))) {
            return;
        }
        // Appended only after all three fields were read, so a link cut in the middle is dropped
        // whole.
        packet.links.push_back(link);
    }
}

void PacketFields::write(WireWriter& out, const RemoveEntityPacket& packet) {
    out.write(packet.id);
}

void PacketFields::read(WireReader& in, RemoveEntityPacket& packet) {
    in.read(packet.id);
}

void PacketFields::write(WireWriter& out, const AddItemEntityPacket& packet) {
    out.write(packet.id);
    out.writeItem(packet.item, false);
    out.writeVec3(packet.pos);
    out.writeVec3(packet.motion);
}

void PacketFields::read(WireReader& in, AddItemEntityPacket& packet) {
    (void)(in.read(packet.id) && in.readItem(packet.item) && in.readVec3(packet.pos) &&
           in.readVec3(packet.motion));
}

void PacketFields::write(WireWriter& out, const TakeItemEntityPacket& packet) {
    out.write(packet.itemId);
    out.write(packet.playerId);
}

void PacketFields::read(WireReader& in, TakeItemEntityPacket& packet) {
    (void)(in.read(packet.itemId) && in.read(packet.playerId));
}

void PacketFields::write(WireWriter& out, const MoveEntityPacket& packet) {
    // This count is 32 bits wide, unlike the 16-bit link count of AddEntityPacket, and read must
    // take the same width.
    out.write(static_cast<uint32_t>(packet.entries.size()));
    for (const MoveEntityData& entry : packet.entries) {
        out.write(entry.id);
        out.writeVec3(entry.pos);
        // Head yaw sits between the two rotations, as in AddPlayerPacket; AddEntityPacket has no
        // head yaw at all.
        out.write(entry.yRot);
        out.write(entry.headYaw);
        out.write(entry.xRot);
    }
}

void PacketFields::read(WireReader& in, MoveEntityPacket& packet) {
    uint32_t count = 0;
    if (!in.read(count)) {
        return;
    }
    // The entry size in bits is taken from the struct in memory, not added up from the wire
    // fields. It only steers the reservation: push_back still grows the vector, so an inexact size
    // costs at most some reallocation or spare room, not entries.
    packet.entries.reserve(in.fit(count, 8 * sizeof(MoveEntityData)));
    for (uint32_t i = 0; i < count && !in.atEnd(); ++i) {
        MoveEntityData entry;
        if (!(in.read(entry.id) && in.readVec3(entry.pos) && in.read(entry.yRot) && in.read(entry.headYaw) &&
              in.read(entry.xRot))) {
            // Entries completed before the cut stay in the packet; the unfinished one is lost.
            return;
        }
        packet.entries.push_back(entry);
    }
}

void PacketFields::write(WireWriter& out, const AddPaintingPacket& packet) {
    out.write(packet.id);
    out.write(packet.x);
    out.write(packet.y);
    out.write(packet.z);
    out.write(packet.direction);
    out.writeString(packet.motive);
}

void PacketFields::read(WireReader& in, AddPaintingPacket& packet) {
    (void)(in.read(packet.id) && in.read(packet.x) && in.read(packet.y) && in.read(packet.z) &&
           in.read(packet.direction) && in.readString(packet.motive));
}

void PacketFields::write(WireWriter& out, const EntityEventPacket& packet) {
    out.write(packet.id);
    out.write(packet.event);
}

void PacketFields::read(WireReader& in, EntityEventPacket& packet) {
    (void)(in.read(packet.id) && in.read(packet.event));
}

void PacketFields::write(WireWriter& out, const SetEntityDataPacket& packet) {
    out.write(packet.id);
    // Unlike writeData there is no choice of a table here: what is to be sent must already be in
    // items.
    out.writeEntityData(packet.items);
}

void PacketFields::read(WireReader& in, SetEntityDataPacket& packet) {
    if (in.read(packet.id)) {
        // Without an id there is no entity to apply the data to, so items stays untouched when the
        // id is missing.
        in.readEntityData(packet.items);
    }
}

void PacketFields::write(WireWriter& out, const SetEntityMotionPacket& packet) {
    out.write(static_cast<uint32_t>(packet.entries.size()));
    for (const SetEntityMotionPacket::Entry& entry : packet.entries) {
        out.write(entry.id);
        out.writeVec3(entry.motion);
    }
}

void PacketFields::read(WireReader& in, SetEntityMotionPacket& packet) {
    uint32_t count = 0;
    if (!in.read(count)) {
        return;
    }
    // One entry is a 64-bit id and three 32-bit floats, 160 bits, so ten entries need 200 bytes.
    packet.entries.reserve(in.fit(count, 64 + 32 * 3));
    for (uint32_t i = 0; i < count && !in.atEnd(); ++i) {
        SetEntityMotionPacket::Entry entry;
        if (!(in.read(entry.id) && in.readVec3(entry.motion))) {
            return;
        }
        packet.entries.push_back(entry);
    }
}

void PacketFields::write(WireWriter& out, const SetEntityLinkPacket& packet) {
    out.write(packet.link.from);
    out.write(packet.link.to);
    out.write(packet.link.type);
}

void PacketFields::read(WireReader& in, SetEntityLinkPacket& packet) {
    (void)(in.read(packet.link.from) && in.read(packet.link.to) && in.read(packet.link.type));
}

void PacketFields::write(WireWriter& out, const AnimatePacket& packet) {
    out.write(packet.action);
    out.write(packet.id);
    // The value is sent only for actions from kFirstValueAction upwards. No flag announces it: the
    // reader repeats this test on the action, so both tests must change together. For a lower
    // action a value set in the packet isn't sent.
    if (packet.action >= AnimatePacket::kFirstValueAction) {
        out.write(packet.value);
    }
}

void PacketFields::read(WireReader& in, AnimatePacket& packet) {
    // The comparison stands last because it needs the action just read from the wire, not the
    // packet's earlier one. For a lower action value keeps what it had.
    if (in.read(packet.action) && in.read(packet.id) && packet.action >= AnimatePacket::kFirstValueAction) {
        in.read(packet.value);
    }
}
