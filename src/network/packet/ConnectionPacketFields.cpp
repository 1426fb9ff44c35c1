// The fields of the messages that open and close a connection and set a
// joining client's world up.

#include "network/packet/PacketFields.h"

#include "network/packet/WireStreams.h"
#include "world/level/net/ConnectionPackets.h"
#include "world/level/net/LevelPackets.h"

#include <algorithm>
#include <limits>

// The order of these calls is the wire format; read has to take the fields in the same order and
// with the matching string and bool forms.
void PacketFields::write(WireWriter& out, const LoginPacket& packet) {
    out.writeRawString(packet.name);
    out.write(packet.protocol);
    out.write(packet.protocol2);
    out.write(packet.clientId);
    out.write(packet.uuid.most);
    out.write(packet.uuid.least);
    out.writeByteBool(packet.slim);
    out.writeRawString(packet.skin);
}

void PacketFields::read(WireReader& in, LoginPacket& packet) {
    // A message that ends after the name leaves protocol as it was, and nothing further is read.
    if (!in.readRawString(packet.name) || in.atEnd() || !in.read(packet.protocol)) {
        return;
    }
    // The name and the foreign protocol number stay in the packet, so whoever handles it can still
    // see the mismatch; the later fields keep what they held.
    if (packet.protocol != LoginPacket::kProtocol) {
        // Another protocol's fields may be anything.
        in.skipRest();
        return;
    }
    (void)(in.read(packet.protocol2) && in.read(packet.clientId) && in.read(packet.uuid.most) &&
           in.read(packet.uuid.least) && in.readByteBool(packet.slim) && in.readRawString(packet.skin));
}

void PacketFields::write(WireWriter& out, const PlayStatusPacket& packet) {
    out.write(packet.status);
}

void PacketFields::read(WireReader& in, PlayStatusPacket& packet) {
    in.read(packet.status);
}

void PacketFields::write(WireWriter& out, const DisconnectPacket& packet) {
    out.writeString(packet.message);
}

void PacketFields::read(WireReader& in, DisconnectPacket& packet) {
    in.readString(packet.message);
}

// The type decides what follows: a source comes before the message for chat, a parameter list
// after it for a translation, and a type above kTip gets no message at all. The reader makes the
// same choices from the type it has just read, so a change to one needs the same change in the
// other.
void PacketFields::write(WireWriter& out, const TextPacket& packet) {
    out.write(packet.type);
    if (packet.type == TextPacket::kChat) {
        out.writeString(packet.source);
    }
    if (packet.type > TextPacket::kTip) {
        return;
    }
    out.writeString(packet.message);
    if (packet.type == TextPacket::kTranslation) {
        // The count travels as one byte, so parameters past 255 are dropped. Of 300, the first 255
        // are sent; a bare cast would announce 44 and leave the reader out of step with the
        // strings.
        const size_t count = std::min<size_t>(packet.parameters.size(), std::numeric_limits<uint8_t>::max());
        out.write(static_cast<uint8_t>(count));
        for (size_t i = 0; i < count; ++i) {
            out.writeString(packet.parameters[i]);
        }
    }
}

void PacketFields::read(WireReader& in, TextPacket& packet) {
    if (!in.read(packet.type) || packet.type > TextPacket::kTip) {
        return;
    }
    if (packet.type == TextPacket::kChat && !in.readString(packet.source)) {
        return;
    }
    // Types other than a translation end with the message, so no count is looked for.
    if (!in.readString(packet.message) || packet.type != TextPacket::kTranslation) {
        return;
    }
    uint8_t count = 0;
    if (!in.read(count)) {
        return;
    }
    std::string parameter;
    // Stops at the count or at the first string that does not read, keeping the parameters before
    // it.
    for (size_t i = 0; i < count && in.readString(parameter); ++i) {
        // Appends without clearing the list, so the packet should be a fresh one. The moved-from
        // string is filled again by the next readString.
        packet.parameters.push_back(std::move(parameter));
    }
}

void PacketFields::write(WireWriter& out, const SetTimePacket& packet) {
    out.write(packet.time);
    out.writeByteBool(packet.started);
}

// The && chain stops at the first field that does not read: a message that ends after time leaves
// started untouched. The result is dropped, as read has nothing to return it through.
void PacketFields::read(WireReader& in, SetTimePacket& packet) {
    (void)(in.read(packet.time) && in.readByteBool(packet.started));
}

void PacketFields::write(WireWriter& out, const StartGamePacket& packet) {
    out.write(packet.seed);
    out.write(packet.dimension);
    out.write(packet.generator);
    out.write(packet.gameType);
    out.write(packet.id);
    out.write(packet.spawn.x);
    out.write(packet.spawn.y);
    out.write(packet.spawn.z);
    out.writeVec3(packet.pos);
    // Written as a bit, where SetTimePacket's flag is a byte, so it must be read with readBit.
    // Being last, it leaves no later field off a byte boundary.
    out.writeBit(packet.loadedInCreative);
}

// && runs left to right, so this chain is also the field order. A message cut off within spawn
// leaves pos and loadedInCreative as they were.
void PacketFields::read(WireReader& in, StartGamePacket& packet) {
    (void)(in.read(packet.seed) && in.read(packet.dimension) && in.read(packet.generator) &&
           in.read(packet.gameType) && in.read(packet.id) && in.read(packet.spawn.x) &&
           in.read(packet.spawn.y) && in.read(packet.spawn.z) && in.readVec3(packet.pos) &&
           in.readBit(packet.loadedInCreative));
}

// The three coordinates go out one by one, as StartGamePacket's spawn does, and not through
// writeVec3 like the positions of players; the reader has to match.
void PacketFields::write(WireWriter& out, const SetSpawnPositionPacket& packet) {
    out.write(packet.pos.x);
    out.write(packet.pos.y);
    out.write(packet.pos.z);
}

void PacketFields::read(WireReader& in, SetSpawnPositionPacket& packet) {
    (void)(in.read(packet.pos.x) && in.read(packet.pos.y) && in.read(packet.pos.z));
}

void PacketFields::write(WireWriter& out, const RespawnPacket& packet) {
    out.writeVec3(packet.pos);
}

void PacketFields::read(WireReader& in, RespawnPacket& packet) {
    in.readVec3(packet.pos);
}

void PacketFields::write(WireWriter& out, const AdventureSettingsPacket& packet) {
    out.write(packet.flags);
}

void PacketFields::read(WireReader& in, AdventureSettingsPacket& packet) {
    in.read(packet.flags);
}

void PacketFields::write(WireWriter& out, const SetDifficultyPacket& packet) {
    out.write(packet.difficulty);
}

void PacketFields::read(WireReader& in, SetDifficultyPacket& packet) {
    in.read(packet.difficulty);
}

void PacketFields::write(WireWriter& out, const ChangeDimensionPacket& packet) {
    out.write(packet.dimension);
    out.writeVec3(packet.pos);
    // The bit comes last here too, after the whole fields.
    out.writeBit(packet.respawn);
}

void PacketFields::read(WireReader& in, ChangeDimensionPacket& packet) {
    (void)(in.read(packet.dimension) && in.readVec3(packet.pos) && in.readBit(packet.respawn));
}

void PacketFields::write(WireWriter& out, const SetPlayerGameTypePacket& packet) {
    out.write(packet.gameType);
}

void PacketFields::read(WireReader& in, SetPlayerGameTypePacket& packet) {
    in.read(packet.gameType);
}

// The kind and the count are written whatever the kind is. One that is neither Add nor Remove is
// followed by no entries, even with a count above zero, and the reader likewise looks for none.
void PacketFields::write(WireWriter& out, const PlayerListPacket& packet) {
    out.write(packet.kind);
    out.write(static_cast<uint32_t>(packet.entries.size()));
    if (packet.kind == PlayerListPacket::Add) {
        for (const PlayerListEntry& entry : packet.entries) {
            out.write(entry.uuid.most);
            out.write(entry.uuid.least);
            out.write(entry.id);
            out.writeRawString(entry.name);
            // Any flag but zero is sent as true and comes back as 1, so a flag of 2 does not
            // survive the trip.
            out.writeByteBool(entry.skinFlag != 0);
            out.writeRawString(entry.skin);
        }
    } else if (packet.kind == PlayerListPacket::Remove) {
        // The UUID alone names the entry to remove.
        for (const PlayerListEntry& entry : packet.entries) {
            out.write(entry.uuid.most);
            out.write(entry.uuid.least);
        }
    }
}

void PacketFields::read(WireReader& in, PlayerListPacket& packet) {
    uint32_t count = 0;
    if (!in.read(packet.kind) || !in.read(count)) {
        return;
    }
    if (packet.kind == PlayerListPacket::Add) {
        // Two UUID halves, the id, two raw-string lengths and the slim byte.
        packet.entries.reserve(in.fit(count, 64 * 3 + 16 * 2 + 8));
        // The count is the sender's word, so the end of the message bounds the loop as well: a
        // count of 1,000 with bytes for three entries gives three. The least entry is 192 + 32 + 8
        // = 232 bits, or 29 bytes.
        for (uint32_t i = 0; i < count && !in.atEnd(); ++i) {
            PlayerListEntry entry;
            bool slim = false;
            if (!(in.read(entry.uuid.most) && in.read(entry.uuid.least) && in.read(entry.id) &&
                  in.readRawString(entry.name) && in.readByteBool(slim) && in.readRawString(entry.skin))) {
                // An entry cut short is left out whole; those read before it stay in the list.
                return;
            }
            entry.skinFlag = slim ? 1 : 0;
            packet.entries.push_back(std::move(entry));
        }
    } else if (packet.kind == PlayerListPacket::Remove) {
        // Two UUID halves make 128 bits an entry. The count goes through fit first, as it comes
        // from the message and may be far more than the message holds.
        packet.entries.reserve(in.fit(count, 64 * 2));
        for (uint32_t i = 0; i < count && !in.atEnd(); ++i) {
            // Just the UUID gets filled; the id, name and skin keep their initial values and mean
            // nothing for a removal.
            PlayerListEntry entry;
            if (!(in.read(entry.uuid.most) && in.read(entry.uuid.least))) {
                return;
            }
            packet.entries.push_back(std::move(entry));
        }
    }
}
