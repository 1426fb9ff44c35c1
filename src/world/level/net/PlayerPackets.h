#pragma once

#include "Core/Math/Mth.h"
#include "Core/Math/TilePos.h"
#include "Core/Math/Vec3.h"
#include "world/entity/EntityTypes.h"
#include "world/item/ItemInstance.h"
#include "world/level/net/Packet.h"

#include <cstdint>
#include <vector>

// The packets of what a player holds, uses and opens, with the fields they
// fill. Their wire forms are the network layer's
// (network/packet/PacketCatalogue.h); the defaults are those of a message
// made to be read. Container ids: 0 the inventory, 120 its armour, 121 the
// creative list, 122 the crafting result, the others the host's counter.

// The held item of a player as others see it (reduced user data).
struct PlayerEquipmentPacket : Packet {
    static constexpr int32_t kId = 25;
    static constexpr uint8_t kNoSlot = 255;
    int32_t getId() const override { return kId; }
    EntityUniqueID id = -1;
    ItemInstance item;
    // The inventory slot that the selected hot-bar position links to;
    // kNoSlot when it links nowhere.
    uint8_t slot = 0;
    uint8_t selectedSlot = 0;
};

// A use of the held item on a tile face, or (face kInAir) in the air.
struct UseItemPacket : Packet {
    static constexpr int32_t kId = 28;
    static constexpr uint8_t kInAir = 255;
    UseItemPacket() = default;
    // On a tile: the click is the hit point less the tile's corner.
    UseItemPacket(const TilePos& tile, uint8_t face, const ItemInstance& item, const Vec3& playerPos,
                  const Vec3& hitPoint)
        : x(tile.x), y(tile.y), z(tile.z), face(face),
          click(hitPoint.x - static_cast<float>(tile.x), hitPoint.y - static_cast<float>(tile.y),
                hitPoint.z - static_cast<float>(tile.z)),
          playerPos(playerPos), item(item) {}
    // In the air: the tile fields carry the direction times 32768, floored.
    UseItemPacket(const ItemInstance& item, const Vec3& direction)
        : x(Mth::floorToInt(direction.x * 32768.0f)), y(Mth::floorToInt(direction.y * 32768.0f)),
          z(Mth::floorToInt(direction.z * 32768.0f)), face(kInAir), item(item) {}
    int32_t getId() const override { return kId; }

    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    uint8_t face = 0;
    Vec3 click;
    Vec3 playerPos;
    ItemInstance item;
};

struct PlayerActionPacket : Packet {
    static constexpr int32_t kId = 29;
    enum Action : int32_t {
        StartDestroyBlock = 0,
        AbortDestroyBlock = 1,
        StopDestroyBlock = 2,
        ReleaseUseItem = 5,
        StopSleeping = 6,
        Respawn = 7,
        Jump = 8,
        StartSprint = 9,
        StopSprint = 10,
        StartSneak = 11,
        StopSneak = 12,
        DimensionChange = 13,
    };
    PlayerActionPacket() = default;
    PlayerActionPacket(EntityUniqueID id, int32_t action, const TilePos& tile = TilePos(), int32_t face = 0,
                       int32_t extra = 0)
        : id(id), action(action), x(tile.x), y(tile.y), z(tile.z), face(face), extra(extra) {}
    int32_t getId() const override { return kId; }

    EntityUniqueID id = -1;
    int32_t action = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    int32_t face = 0;
    // The target dimension of action 13.
    int32_t extra = 0;
};

struct DropItemPacket : Packet {
    static constexpr int32_t kId = 38;
    DropItemPacket() = default;
    explicit DropItemPacket(const ItemInstance& item) : item(item) {}
    int32_t getId() const override { return kId; }
    uint8_t type = 0;
    ItemInstance item;
};

struct ContainerOpenPacket : Packet {
    static constexpr int32_t kId = 39;
    // The kinds of container.
    static constexpr uint8_t kChest = 0;
    static constexpr uint8_t kFurnace = 2;
    static constexpr uint8_t kBrewingStand = 5;
    static constexpr uint8_t kAnvil = 6;
    int32_t getId() const override { return kId; }
    uint8_t containerId = 0;
    uint8_t type = 0;
    int16_t size = 0;
    TilePos pos;
};

struct ContainerClosePacket : Packet {
    static constexpr int32_t kId = 40;
    explicit ContainerClosePacket(uint8_t containerId = 0) : containerId(containerId) {}
    int32_t getId() const override { return kId; }
    uint8_t containerId;
};

struct ContainerSetSlotPacket : Packet {
    static constexpr int32_t kId = 41;
    ContainerSetSlotPacket() = default;
    ContainerSetSlotPacket(uint8_t containerId, int16_t slot, const ItemInstance& item)
        : containerId(containerId), slot(slot), item(item) {}
    int32_t getId() const override { return kId; }
    uint8_t containerId = 0;
    int16_t slot = 0;
    ItemInstance item;
};

// One progress value of a container (the container's own numbering).
struct ContainerSetDataPacket : Packet {
    static constexpr int32_t kId = 42;
    ContainerSetDataPacket() = default;
    ContainerSetDataPacket(uint8_t containerId, int16_t property, int16_t value)
        : property(property), value(value), containerId(containerId) {}
    int32_t getId() const override { return kId; }
    int16_t property = 0;
    int16_t value = 0;
    uint8_t containerId = 0;
};

// The slots of a container in order and, for the inventory, the inventory
// slot each hot-bar position links to. Lists travel with int16 counts:
// entries beyond 32767 are left out.
struct ContainerSetContentPacket : Packet {
    static constexpr int32_t kId = 43;
    ContainerSetContentPacket() = default;
    // The items from `first` on; no hot bar.
    ContainerSetContentPacket(uint8_t containerId, const std::vector<ItemInstance>& items, size_t first)
        : containerId(containerId),
          items(first < items.size() ? items.begin() + static_cast<std::ptrdiff_t>(first) : items.end(),
                items.end()) {}
    int32_t getId() const override { return kId; }
    uint8_t containerId = 0;
    std::vector<ItemInstance> items;
    std::vector<int32_t> hotbar;
};

// A riding player's movement input.
struct PlayerInputPacket : Packet {
    static constexpr int32_t kId = 46;
    int32_t getId() const override { return kId; }
    float strafe = 0.0f;
    float forward = 0.0f;
    bool jumping = false;
    bool sneaking = false;
};
