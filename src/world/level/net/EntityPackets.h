#pragma once

#include "Core/Math/UUID.h"
#include "Core/Math/Vec3.h"
#include "world/entity/EntityDataTable.h"
#include "world/entity/EntityLink.h"
#include "world/entity/EntityTypes.h"
#include "world/item/ItemInstance.h"
#include "world/level/net/Packet.h"

#include <cstdint>
#include <string>
#include <vector>

// The packets that entities send about themselves, with the fields they
// fill. Their wire forms are the network layer's
// (network/packet/PacketCatalogue.h).

// Copies of the items of a value list.
inline DataItemList copyDataItems(const DataItemList& items) {
    DataItemList copy;
    copy.reserve(items.size());
    for (const std::unique_ptr<DataItem>& item : items) {
        copy.push_back(item->clone());
    }
    return copy;
}

// Makes a client copy of an entity.
struct AddEntityPacket : Packet {
    static constexpr int32_t kId = 10;
    AddEntityPacket() = default;
    // Copies hold copies of the items.
    AddEntityPacket(const AddEntityPacket& other)
        : Packet(other), links(other.links), xRot(other.xRot), yRot(other.yRot), id(other.id),
          type(other.type), pos(other.pos), motion(other.motion), data(other.data),
          items(copyDataItems(other.items)) {}
    AddEntityPacket& operator=(const AddEntityPacket&) = delete;
    int32_t getId() const override { return kId; }

    // The entity's rider links: type 1 to its first rider, 2 to the others.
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
    // can go. Without one, `items` are written.
    const EntityDataTable* data = nullptr;
    // The synchronised values read from the wire.
    DataItemList items;
};

// One riding link: made, or with type 0 ended. The vehicle comes first.
struct SetEntityLinkPacket : Packet {
    static constexpr int32_t kId = 33;
    SetEntityLinkPacket() = default;
    explicit SetEntityLinkPacket(const EntityLink& link) : link(link) {}
    int32_t getId() const override { return kId; }
    EntityLink link{EntityLink::kRemoved, -1, -1};
};

// A player's action on an entity: 1 interact, 2 attack, 3 leave the vehicle
// named.
struct InteractPacket : Packet {
    static constexpr int32_t kId = 27;
    static constexpr uint8_t kInteract = 1;
    static constexpr uint8_t kAttack = 2;
    static constexpr uint8_t kLeaveVehicle = 3;
    InteractPacket() = default;
    InteractPacket(uint8_t action, EntityUniqueID target) : action(action), target(target) {}
    int32_t getId() const override { return kId; }
    uint8_t action = 0;
    EntityUniqueID target = -1;
};

// Makes a client copy of another player. Batchable, except the one a player
// makes of itself.
struct AddPlayerPacket : Packet {
    static constexpr int32_t kId = 8;
    AddPlayerPacket() { batchable = true; }
    // Copies hold copies of the items.
    AddPlayerPacket(const AddPlayerPacket& other)
        : Packet(other), uuid(other.uuid), name(other.name), id(other.id), pos(other.pos),
          motion(other.motion), yRot(other.yRot), headYaw(other.headYaw), xRot(other.xRot), item(other.item),
          data(other.data), items(copyDataItems(other.items)) {}
    AddPlayerPacket& operator=(const AddPlayerPacket&) = delete;
    int32_t getId() const override { return kId; }

    UUID uuid;
    std::string name;
    EntityUniqueID id = -1;
    // The feet: the position less the entity's height offset.
    Vec3 pos;
    Vec3 motion;
    // Without the vehicle's share.
    float yRot = 0.0f;
    float headYaw = 0.0f;
    float xRot = 0.0f;
    // The selected stack, sent in its reduced form.
    ItemInstance item;
    // As AddEntityPacket's.
    const EntityDataTable* data = nullptr;
    DataItemList items;
};

struct AddItemEntityPacket : Packet {
    static constexpr int32_t kId = 12;
    int32_t getId() const override { return kId; }
    EntityUniqueID id = -1;
    ItemInstance item;
    Vec3 pos;
    Vec3 motion;
};

// A player picked up an entity.
struct TakeItemEntityPacket : Packet {
    static constexpr int32_t kId = 13;
    TakeItemEntityPacket() = default;
    TakeItemEntityPacket(EntityUniqueID itemId, EntityUniqueID playerId)
        : itemId(itemId), playerId(playerId) {}
    int32_t getId() const override { return kId; }
    EntityUniqueID itemId = -1;
    EntityUniqueID playerId = -1;
};

struct AddPaintingPacket : Packet {
    static constexpr int32_t kId = 18;
    int32_t getId() const override { return kId; }
    EntityUniqueID id = -1;
    // The anchor tile.
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    int32_t direction = -1;
    std::string motive;
};

// An entity's animation. Actions from 128 on carry a value: 128 and 129 a
// boat's paddles (its synchronised floats 21 and 22).
struct AnimatePacket : Packet {
    static constexpr int32_t kId = 36;
    static constexpr uint8_t kSwing = 1;
    static constexpr uint8_t kWakeUp = 3;
    static constexpr uint8_t kCriticalHit = 4;
    static constexpr uint8_t kFirstValueAction = 128;
    static constexpr uint8_t kPaddleLeft = 128;
    static constexpr uint8_t kPaddleRight = 129;
    AnimatePacket() = default;
    AnimatePacket(uint8_t action, EntityUniqueID id, float value = 0.0f)
        : action(action), id(id), value(value) {}
    int32_t getId() const override { return kId; }
    uint8_t action = 0;
    EntityUniqueID id = -1;
    float value = 0.0f;
};
