#pragma once

#include "Core/Math/Vec3.h"
#include "world/entity/EntityLink.h"
#include "world/entity/EntityTypes.h"
#include "world/level/net/Packet.h"

#include <cstdint>
#include <string>
#include <vector>

class EntityDataTable;

// The packets that entities send about themselves, with the fields they
// fill. Their wire forms belong to the network layer.

// Makes a client copy of an entity.
struct AddEntityPacket : Packet {
    std::vector<EntityLink> links;
    // With the vehicle's rotation added when its riders' rotation is relative.
    float xRot = 0.0f;
    float yRot = 0.0f;
    EntityUniqueID id = -1;
    EntityType type = 0;
    Vec3 pos;
    Vec3 motion;
    // The entity's table, packed whole (EntityDataTable::packAll) when the
    // packet is written. Not owned: the packet is written before the entity
    // can go.
    const EntityDataTable* data = nullptr;
};

// One riding link: made, or with type 0 ended.
struct SetEntityLinkPacket : Packet {
    SetEntityLinkPacket() = default;
    explicit SetEntityLinkPacket(const EntityLink& link) : link(link) {}
    EntityLink link;
};

// A player's action on an entity; action 3 leaves the vehicle named.
struct InteractPacket : Packet {
    static constexpr uint8_t kLeaveVehicle = 3;
    InteractPacket() = default;
    InteractPacket(uint8_t action, EntityUniqueID target) : action(action), target(target) {}
    uint8_t action = 0;
    EntityUniqueID target = -1;
};

// Changed synchronised attributes of one mob: per attribute its name and its
// current minimum, maximum and value.
struct UpdateAttributesPacket : Packet {
    struct Entry {
        std::string name;
        float min = 0.0f;
        float max = 0.0f;
        float value = 0.0f;
    };
    EntityUniqueID id = -1;
    std::vector<Entry> entries;
};
