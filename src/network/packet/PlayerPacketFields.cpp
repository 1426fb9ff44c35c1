// The fields of the messages of what a player does, holds and opens.

#include "network/packet/PacketFields.h"

#include "network/packet/WireStreams.h"
#include "world/level/net/EntityPackets.h"
#include "world/level/net/LevelPackets.h"
#include "world/level/net/PlayerPackets.h"

#include <algorithm>
#include <limits>

void PacketFields::write(WireWriter& out, const MovePlayerPacket& packet) {
    out.write(packet.id);
    out.writeVec3(packet.pos);
    out.write(packet.yRot);
    out.write(packet.headYaw);
    out.write(packet.xRot);
    out.write(packet.mode);
    // A single bit, so the stream no longer stands at a byte boundary afterwards. It has to stay
    // the last field: anything written behind it would start in the middle of a byte.
    out.writeBit(packet.onGround);
}

// Reads in the order of write and stops at the first field that is missing, so later fields keep
// their values. The result is dropped on purpose: the caller gets no sign of a short packet.
void PacketFields::read(WireReader& in, MovePlayerPacket& packet) {
    (void)(in.read(packet.id) && in.readVec3(packet.pos) && in.read(packet.yRot) && in.read(packet.headYaw) &&
           in.read(packet.xRot) && in.read(packet.mode) && in.readBit(packet.onGround));
}

void PacketFields::write(WireWriter& out, const PlayerEquipmentPacket& packet) {
    out.write(packet.id);
    // The second argument is true for items held or worn, here, in MobArmorEquipmentPacket and in
    // AddPlayerPacket, and false in the other item messages. readItem takes no such argument and
    // serves both.
    out.writeItem(packet.item, true);
    out.write(packet.slot);
    out.write(packet.selectedSlot);
}

void PacketFields::read(WireReader& in, PlayerEquipmentPacket& packet) {
    (void)(in.read(packet.id) && in.readItem(packet.item) && in.read(packet.slot) &&
           in.read(packet.selectedSlot));
}

void PacketFields::write(WireWriter& out, const MobArmorEquipmentPacket& packet) {
    out.write(packet.id);
    // No count is sent, so both sides must have the same number of armour slots in the same order.
    for (const ItemInstance& item : packet.armor) {
        out.writeItem(item, true);
    }
}

void PacketFields::read(WireReader& in, MobArmorEquipmentPacket& packet) {
    if (!in.read(packet.id)) {
        return;
    }
    // Reads into the slots the packet already has and adds none. If the data ends after two items,
    // those two are set and the remaining slots keep their contents.
    for (ItemInstance& item : packet.armor) {
        if (!in.readItem(item)) {
            return;
        }
    }
}

void PacketFields::write(WireWriter& out, const InteractPacket& packet) {
    out.write(packet.action);
    out.write(packet.target);
}

void PacketFields::read(WireReader& in, InteractPacket& packet) {
    (void)(in.read(packet.action) && in.read(packet.target));
}

void PacketFields::write(WireWriter& out, const UseItemPacket& packet) {
    out.write(packet.x);
    out.write(packet.y);
    out.write(packet.z);
    out.write(packet.face);
    out.writeVec3(packet.click);
    out.writeVec3(packet.playerPos);
    // The item goes last, behind the fields of fixed size, and read takes it last too.
    out.writeItem(packet.item, false);
}

void PacketFields::read(WireReader& in, UseItemPacket& packet) {
    (void)(in.read(packet.x) && in.read(packet.y) && in.read(packet.z) && in.read(packet.face) &&
           in.readVec3(packet.click) && in.readVec3(packet.playerPos) && in.readItem(packet.item));
}

void PacketFields::write(WireWriter& out, const PlayerActionPacket& packet) {
    out.write(packet.id);
    out.write(packet.action);
    out.write(packet.x);
    out.write(packet.y);
    out.write(packet.z);
    out.write(packet.face);
    out.write(packet.extra);
}

void PacketFields::read(WireReader& in, PlayerActionPacket& packet) {
    (void)(in.read(packet.id) && in.read(packet.action) && in.read(packet.x) && in.read(packet.y) &&
           in.read(packet.z) && in.read(packet.face) && in.read(packet.extra));
}

void PacketFields::write(WireWriter& out, const DropItemPacket& packet) {
    out.write(packet.type);
    // The type stands before the item, so a packet cut inside the item still has its type.
    out.writeItem(packet.item, false);
}

void PacketFields::read(WireReader& in, DropItemPacket& packet) {
    (void)(in.read(packet.type) && in.readItem(packet.item));
}

void PacketFields::write(WireWriter& out, const ContainerOpenPacket& packet) {
    out.write(packet.containerId);
    out.write(packet.type);
    out.write(packet.size);
    out.write(packet.pos.x);
    out.write(packet.pos.y);
    out.write(packet.pos.z);
}

void PacketFields::read(WireReader& in, ContainerOpenPacket& packet) {
    (void)(in.read(packet.containerId) && in.read(packet.type) && in.read(packet.size) &&
           in.read(packet.pos.x) && in.read(packet.pos.y) && in.read(packet.pos.z));
}

void PacketFields::write(WireWriter& out, const ContainerClosePacket& packet) {
    out.write(packet.containerId);
}

void PacketFields::read(WireReader& in, ContainerClosePacket& packet) {
    in.read(packet.containerId);
}

void PacketFields::write(WireWriter& out, const ContainerSetSlotPacket& packet) {
    out.write(packet.containerId);
    out.write(packet.slot);
    out.writeItem(packet.item, false);
}

void PacketFields::read(WireReader& in, ContainerSetSlotPacket& packet) {
    (void)(in.read(packet.containerId) && in.read(packet.slot) && in.readItem(packet.item));
}

void PacketFields::write(WireWriter& out, const ContainerSetDataPacket& packet) {
    out.write(packet.containerId);
    out.write(packet.property);
    out.write(packet.value);
}

void PacketFields::read(WireReader& in, ContainerSetDataPacket& packet) {
    (void)(in.read(packet.containerId) && in.read(packet.property) && in.read(packet.value));
}

void PacketFields::write(WireWriter& out, const ContainerSetContentPacket& packet) {
    // The counts are signed 16-bit numbers, so each list is cut at 32767. Without the cut, 40000
    // items would be announced as -25536 and the reader would take none of them, then read the
    // first item as the hotbar count.
    constexpr size_t kMaxCount = std::numeric_limits<int16_t>::max();
    out.write(packet.containerId);
    const size_t items = std::min(packet.items.size(), kMaxCount);
    out.write(static_cast<int16_t>(items));
    for (size_t i = 0; i < items; ++i) {
        out.writeItem(packet.items[i], false);
    }
    // The hotbar has its own count and its own cut. It is written even when empty, as a count of
    // 0, because the reader expects it after the items.
    const size_t links = std::min(packet.hotbar.size(), kMaxCount);
    out.write(static_cast<int16_t>(links));
    for (size_t i = 0; i < links; ++i) {
        out.write(packet.hotbar[i]);
    }
}

void PacketFields::read(WireReader& in, ContainerSetContentPacket& packet) {
    int16_t items = 0;
    // Both values are needed before anything can be stored; with either missing, the two lists
    // stay as they were.
    if (!in.read(packet.containerId) || !in.read(items)) {
        return;
    }
    // An empty stack is the two bytes of its id.
    packet.items.reserve(in.fit(std::max<int16_t>(items, 0), 16));
    // A negative count runs the loop zero times, just as it reserves nothing above, and reading
    // goes on with the hotbar count. There is no test for the end of the data: the failing
    // readItem ends the loop.
    for (int16_t i = 0; i < items; ++i) {
        ItemInstance item;
        if (!in.readItem(item)) {
            // Where the hotbar starts is known only after all items were read, so a broken item
            // ends the whole read. The items before it are kept.
            return;
        }
        packet.items.push_back(std::move(item));
    }
    int16_t links = 0;
    if (!in.read(links)) {
        return;
    }
    // Each link is a 32-bit number. The count is raised to at least 0 first, so that a negative
    // one can't turn into a huge size when it is made unsigned.
    packet.hotbar.reserve(in.fit(std::max<int16_t>(links, 0), 32));
    for (int16_t i = 0; i < links; ++i) {
        int32_t link = 0;
        if (!in.read(link)) {
            return;
        }
        // Links go in by position, so the index in the list is the same as at the sender.
        packet.hotbar.push_back(link);
    }
}

void PacketFields::write(WireWriter& out, const PlayerInputPacket& packet) {
    out.write(packet.strafe);
    out.write(packet.forward);
    // The two bits follow the whole-byte fields and share the final byte. Their order matters:
    // swapped on one side only, a jump would arrive as a sneak.
    out.writeBit(packet.jumping);
    out.writeBit(packet.sneaking);
}

void PacketFields::read(WireReader& in, PlayerInputPacket& packet) {
    (void)(in.read(packet.strafe) && in.read(packet.forward) && in.readBit(packet.jumping) &&
           in.readBit(packet.sneaking));
}
