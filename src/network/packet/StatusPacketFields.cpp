// The fields of the messages of a mob's state and of the client's usage
// events.

#include "network/packet/PacketFields.h"

#include "network/packet/WireStreams.h"
#include "world/level/net/LevelPackets.h"
#include "world/level/net/StatusPackets.h"

#include <algorithm>
#include <limits>

void PacketFields::write(WireWriter& out, const UpdateAttributesPacket& packet) {
    out.write(packet.id);
    // Attributes past 65535 are left out, and the loop writes exactly as many as the count
    // announces.
    const size_t count = std::min<size_t>(packet.attributes.size(), std::numeric_limits<uint16_t>::max());
    out.write(static_cast<uint16_t>(count));
    for (size_t i = 0; i < count; ++i) {
        const UpdateAttributesPacket::Attribute& attribute = packet.attributes[i];
        out.write(attribute.min);
        out.write(attribute.max);
        out.write(attribute.value);
        // The name is the one part of varying length. No entry size is sent, so the reader finds
        // the next attribute only by reading this one completely.
        out.writeString(attribute.name);
    }
}

void PacketFields::read(WireReader& in, UpdateAttributesPacket& packet) {
    uint16_t count = 0;
    if (!in.read(packet.id) || !in.read(count)) {
        return;
    }
    // The smallest possible attribute in bits: three 32-bit numbers and the 16-bit length of an
    // empty name, 112 together. Real names make entries longer, so this size never takes an entry
    // for bigger than it is.
    packet.attributes.reserve(in.fit(count, 32 * 3 + 16));
    for (uint16_t i = 0; i < count && !in.atEnd(); ++i) {
        UpdateAttributesPacket::Attribute attribute;
        if (!(in.read(attribute.min) && in.read(attribute.max) && in.read(attribute.value) &&
              in.readString(attribute.name))) {
            return;
        }
        // Reached only with all four fields read; a count larger than the data leaves just the
        // complete attributes.
        packet.attributes.push_back(std::move(attribute));
    }
}

void PacketFields::write(WireWriter& out, const MobEffectPacket& packet) {
    out.write(packet.id);
    out.write(packet.event);
    out.write(packet.effectId);
    out.write(packet.amplifier);
    // A whole byte rather than a bit, because the duration follows and has to start at a byte
    // boundary.
    out.writeByteBool(packet.particles);
    out.write(packet.duration);
}

void PacketFields::read(WireReader& in, MobEffectPacket& packet) {
    (void)(in.read(packet.id) && in.read(packet.event) && in.read(packet.effectId) &&
           in.read(packet.amplifier) && in.readByteBool(packet.particles) && in.read(packet.duration));
}

void PacketFields::write(WireWriter& out, const SetHealthPacket& packet) {
    out.write(packet.health);
}

void PacketFields::read(WireReader& in, SetHealthPacket& packet) {
    in.read(packet.health);
}

void PacketFields::write(WireWriter& out, const HurtArmorPacket& packet) {
    // One byte travels, so only a damage from 0 to 255 arrives unchanged.
    out.write(static_cast<uint8_t>(packet.damage));
}

void PacketFields::read(WireReader& in, HurtArmorPacket& packet) {
    // The byte is read into a local of the wire's width and then widened. Reading straight into
    // the packet's field would use that field's width, and a failed read leaves the field alone
    // this way.
    uint8_t damage = 0;
    if (in.read(damage)) {
        packet.damage = damage;
    }
}

void PacketFields::write(WireWriter& out, const TelemetryEventPacket& packet) {
    out.write(packet.id);
    out.write(packet.type);
    // The type decides which fields follow, and nothing else in the message tells. This switch and
    // the one in read must name the same fields in the same order for each case. Fields that don't
    // belong to the type aren't sent, even if they are set.
    switch (packet.type) {
    case TelemetryEventPacket::kAchievement:
    case TelemetryEventPacket::kPortalBuilt: out.write(packet.value); break;
    case TelemetryEventPacket::kMobInteraction:
        out.write(packet.value);
        out.write(packet.mobId);
        break;
    case TelemetryEventPacket::kDimensionChanged:
        out.write(packet.from);
        out.write(packet.to);
        break;
    case TelemetryEventPacket::kMobKilled:
        out.write(packet.sourceId);
        out.write(packet.victimId);
        out.write(packet.cause);
        break;
    // A type not listed sends just its id and type, and read likewise asks for nothing more.
    default: break;
    }
}

void PacketFields::read(WireReader& in, TelemetryEventPacket& packet) {
    // The type must have arrived before the switch: without it the packet's earlier type would
    // choose the fields.
    if (!in.read(packet.id) || !in.read(packet.type)) {
        return;
    }
    // Only the fields of the type just read are filled; the others keep their defaults, so a
    // handler should look at the type before it uses any of them.
    switch (packet.type) {
    case TelemetryEventPacket::kAchievement:
    case TelemetryEventPacket::kPortalBuilt: in.read(packet.value); break;
    case TelemetryEventPacket::kMobInteraction: (void)(in.read(packet.value) && in.read(packet.mobId)); break;
    case TelemetryEventPacket::kDimensionChanged: (void)(in.read(packet.from) && in.read(packet.to)); break;
    case TelemetryEventPacket::kMobKilled:
        (void)(in.read(packet.sourceId) && in.read(packet.victimId) && in.read(packet.cause));
        break;
    default: break;
    }
}
