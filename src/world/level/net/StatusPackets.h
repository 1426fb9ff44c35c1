#pragma once

#include "world/entity/EntityTypes.h"
#include "world/level/net/Packet.h"

#include <cstdint>
#include <string>
#include <vector>

// The packets of a mob's attributes, effects, health and armour, with the
// fields they fill. Their wire forms are the network layer's
// (network/packet/PacketCatalogue.h); the defaults are those of a message
// made to be read.

// Attribute values of a mob, by attribute name ("generic.health"). On the
// wire each goes minimum, maximum, value, name.
struct UpdateAttributesPacket : Packet {
    static constexpr int32_t kId = 24;
    struct Attribute {
        float value = 0.0f;
        float min = 0.0f;
        float max = 0.0f;
        std::string name;
    };
    int32_t getId() const override { return kId; }
    EntityUniqueID id = -1;
    std::vector<Attribute> attributes;
};

// An effect added (1), changed (2) or removed (3; with zero amplifier,
// particles and duration).
struct MobEffectPacket : Packet {
    static constexpr int32_t kId = 23;
    static constexpr uint8_t kAdded = 1;
    static constexpr uint8_t kChanged = 2;
    static constexpr uint8_t kRemoved = 3;
    MobEffectPacket() = default;
    MobEffectPacket(EntityUniqueID id, uint8_t event, uint8_t effectId, uint8_t amplifier, bool particles,
                    int32_t duration)
        : id(id), event(event), effectId(effectId), amplifier(event == kRemoved ? 0 : amplifier),
          particles(event != kRemoved && particles), duration(event == kRemoved ? 0 : duration) {}
    int32_t getId() const override { return kId; }
    EntityUniqueID id = -1;
    uint8_t event = 0;
    uint8_t effectId = 0;
    uint8_t amplifier = 0;
    bool particles = false;
    // Remaining ticks.
    int32_t duration = 0;
};

// The player's health after a respawn, truncated toward zero.
struct SetHealthPacket : Packet {
    static constexpr int32_t kId = 34;
    explicit SetHealthPacket(int32_t health = 0) : health(health) {}
    int32_t getId() const override { return kId; }
    int32_t health;
};

// Damage to the player's armour; its low 8 bits travel.
struct HurtArmorPacket : Packet {
    static constexpr int32_t kId = 30;
    explicit HurtArmorPacket(int32_t damage = 0) : damage(damage) {}
    int32_t getId() const override { return kId; }
    int32_t damage;
};
