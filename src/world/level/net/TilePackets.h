#pragma once

#include "Core/Math/TilePos.h"
#include "nbt/CompoundTag.h"
#include "world/entity/EntityTypes.h"
#include "world/level/ChunkPos.h"
#include "world/level/net/Packet.h"

#include <cstdint>
#include <string>
#include <utility>

// The packets of tiles and chunks, with the fields they fill. Their wire
// forms are the network layer's (network/packet/PacketCatalogue.h); the
// defaults are those of a message made to be read.

// A client's player broke a tile. On the wire the height is one byte after
// x and z.
struct RemoveBlockPacket : Packet {
    static constexpr int32_t kId = 16;
    RemoveBlockPacket() = default;
    RemoveBlockPacket(EntityUniqueID id, const TilePos& pos) : id(id), pos(pos) {}
    int32_t getId() const override { return kId; }
    EntityUniqueID id = -1;
    TilePos pos;
};

// A tile entity's state: one named compound. A read that finds anything
// else at the root leaves the compound empty.
struct TileEntityDataPacket : Packet {
    static constexpr int32_t kId = 45;
    TileEntityDataPacket() = default;
    TileEntityDataPacket(const TilePos& pos, CompoundTag data) : pos(pos), data(std::move(data)) {}
    TileEntityDataPacket(const TileEntityDataPacket& other)
        : Packet(other), pos(other.pos), data(std::move(*other.data.clone())) {}
    TileEntityDataPacket& operator=(const TileEntityDataPacket&) = delete;
    int32_t getId() const override { return kId; }
    TilePos pos;
    CompoundTag data;
};

// A whole chunk: its serialised form (terrain arrays, extra data, tile
// entities), always after layout byte 0. A read whose length runs past the
// message leaves the data empty.
struct FullChunkDataPacket : Packet {
    static constexpr int32_t kId = 47;
    FullChunkDataPacket() { batchable = true; }
    FullChunkDataPacket(const ChunkPos& pos, std::string data) : pos(pos), data(std::move(data)) {
        batchable = true;
    }
    int32_t getId() const override { return kId; }
    ChunkPos pos;
    std::string data;
};
