/*
 * Maps message numbers to message types at compile time. PacketKinds lists the types, visit finds
 * the one whose kId equals a number and calls the visitor with it, and the assertions stop the
 * build when list and numbers disagree. A new kind needs a kId that matches its place in the list,
 * and a new count.
 */
#pragma once

#include "network/packet/BatchPacket.h"
#include "world/level/net/ConnectionPackets.h"
#include "world/level/net/EntityPackets.h"
#include "world/level/net/LevelPackets.h"
#include "world/level/net/PlayerPackets.h"
#include "world/level/net/SetEntityDataPacket.h"
#include "world/level/net/StatusPackets.h"
#include "world/level/net/TilePackets.h"

#include <cstdint>

// A list of message kinds, each with its number as kId.
template <typename... Kinds>
struct PacketKindList {
    static constexpr int32_t kCount = sizeof...(Kinds);

    // Calls visitor.template operator()<Kind>() for the kind numbered id;
    // false when no kind has that number.
    template <typename Visitor>
    static bool visit(int32_t id, Visitor&& visitor) {
        // The fold stops at the first match, so the visitor runs at most once. The comma followed
        // by true lets the visitor return nothing. Id 3 fails for LoginPacket and
        // PlayStatusPacket, then calls the visitor with DisconnectPacket; 0 and 53 match nothing.
        return ((id == Kinds::kId && (visitor.template operator()<Kinds>(), true)) || ...);
    }

    // The kinds are numbered 1, 2, 3, ... in list order.
    static constexpr bool isNumberedInOrder() {
        int32_t next = 1;
        // next rises with each comparison, so a gap, a duplicate or a swapped pair gives false.
        return ((Kinds::kId == next++) && ...);
    }
};

// Every kind of message, in number order.
using PacketKinds =
    PacketKindList<LoginPacket, PlayStatusPacket, DisconnectPacket, BatchPacket, TextPacket, SetTimePacket,
                   StartGamePacket, AddPlayerPacket, RemovePlayerPacket, AddEntityPacket, RemoveEntityPacket,
                   AddItemEntityPacket, TakeItemEntityPacket, MoveEntityPacket, MovePlayerPacket,
                   RemoveBlockPacket, UpdateBlockPacket, AddPaintingPacket, ExplodePacket, LevelEventPacket,
                   TileEventPacket, EntityEventPacket, MobEffectPacket, UpdateAttributesPacket,
                   PlayerEquipmentPacket, MobArmorEquipmentPacket, InteractPacket, UseItemPacket,
                   PlayerActionPacket, HurtArmorPacket, SetEntityDataPacket, SetEntityMotionPacket,
                   SetEntityLinkPacket, SetHealthPacket, SetSpawnPositionPacket, AnimatePacket, RespawnPacket,
                   DropItemPacket, ContainerOpenPacket, ContainerClosePacket, ContainerSetSlotPacket,
                   ContainerSetDataPacket, ContainerSetContentPacket, AdventureSettingsPacket,
                   TileEntityDataPacket, PlayerInputPacket, FullChunkDataPacket, SetDifficultyPacket,
                   ChangeDimensionPacket, SetPlayerGameTypePacket, PlayerListPacket, TelemetryEventPacket>;

// The order check alone would still pass if the last kinds were missing from the list; the count
// catches that.
static_assert(PacketKinds::kCount == 52);
static_assert(PacketKinds::isNumberedInOrder());
