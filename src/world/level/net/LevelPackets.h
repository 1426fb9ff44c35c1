#pragma once

#include "Core/Math/TilePos.h"
#include "Core/Math/UUID.h"
#include "Core/Math/Vec3.h"
#include "world/entity/EntityTypes.h"
#include "world/level/PlayerListEntry.h"
#include "world/level/TileID.h"
#include "world/level/net/Packet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

// The packets that the level, its dimensions and its weather send, with the
// fields they fill. Their wire forms belong to the network layer.

struct SetTimePacket : Packet {
    SetTimePacket() = default;
    SetTimePacket(int32_t time, bool started) : time(time), started(started) {}
    int32_t time = 0;
    // The day cycle runs (no stop time is set).
    bool started = false;
};

struct SetDifficultyPacket : Packet {
    explicit SetDifficultyPacket(int32_t difficulty = 0) : difficulty(difficulty) {}
    int32_t difficulty;
};

struct LevelEventPacket : Packet {
    LevelEventPacket() = default;
    LevelEventPacket(int16_t eventId, const Vec3& pos, int32_t data)
        : eventId(eventId), pos(pos), data(data) {}
    int16_t eventId = 0;
    Vec3 pos;
    int32_t data = 0;
};

struct EntityEventPacket : Packet {
    EntityEventPacket() = default;
    EntityEventPacket(EntityUniqueID id, uint8_t event) : id(id), event(event) {}
    EntityUniqueID id = -1;
    uint8_t event = 0;
};

struct TileEventPacket : Packet {
    TileEventPacket() = default;
    TileEventPacket(int32_t x, int32_t y, int32_t z, int32_t b0, int32_t b1)
        : x(x), y(y), z(z), b0(b0), b1(b1) {}
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    int32_t b0 = 0;
    int32_t b1 = 0;
};

// Tile changes of one dimension, gathered over a frame.
struct UpdateBlockPacket : Packet {
    struct Entry {
        TilePos pos;
        TileID id = 0;
        uint8_t data = 0;
        uint8_t flags = 0;
    };
    UpdateBlockPacket() { batchable = true; }
    std::vector<Entry> entries;
};

// Where one entity stands and looks.
struct MoveEntityData {
    EntityUniqueID id = -1;
    Vec3 pos;
    float xRot = 0.0f;
    float yRot = 0.0f;
    float headYaw = 0.0f;

    // Worth reporting over `previous`: either id unset, a turn, or a squared
    // move beyond 0.8 times the squared motion, each motion component
    // counted as at least 0.001.
    static bool hasMovedEnough(const MoveEntityData& current, const MoveEntityData& previous,
                               const Vec3& motion) {
        if (current.id == -1 || previous.id == -1 || current.xRot != previous.xRot ||
            current.yRot != previous.yRot || current.headYaw != previous.headYaw) {
            return true;
        }
        const auto floored = [](float v) { return std::max(std::abs(v), 0.001f); };
        const Vec3 least(floored(motion.x), floored(motion.y), floored(motion.z));
        return current.pos.distanceToSqr(previous.pos) > least.lengthSquared() * 0.8f;
    }
};
static_assert(sizeof(MoveEntityData) == 32);

struct MoveEntityPacket : Packet {
    MoveEntityPacket() { batchable = true; }
    std::vector<MoveEntityData> entries;
};

struct SetEntityMotionPacket : Packet {
    struct Entry {
        EntityUniqueID id = -1;
        Vec3 motion;
    };
    SetEntityMotionPacket() { batchable = true; }
    std::vector<Entry> entries;
};

struct PlayerListPacket : Packet {
    enum Kind : uint8_t {
        Add = 0,
        Remove = 1
    };
    PlayerListPacket() { batchable = true; }
    uint8_t kind = Add;
    std::vector<PlayerListEntry> entries;
};

struct RemovePlayerPacket : Packet {
    RemovePlayerPacket() = default;
    RemovePlayerPacket(EntityUniqueID id, const UUID& uuid) : id(id), uuid(uuid) {}
    EntityUniqueID id = -1;
    UUID uuid;
};

struct RemoveEntityPacket : Packet {
    explicit RemoveEntityPacket(EntityUniqueID id = -1) : id(id) {}
    EntityUniqueID id;
};

struct ChangeDimensionPacket : Packet {
    ChangeDimensionPacket() = default;
    ChangeDimensionPacket(uint8_t dimension, const Vec3& pos, bool respawn)
        : dimension(dimension), pos(pos), respawn(respawn) {}
    uint8_t dimension = 0;
    Vec3 pos;
    bool respawn = false;
};

// A player's position as the entity holds it.
struct MovePlayerPacket : Packet {
    enum Mode : uint8_t {
        Normal = 0,
        Reset = 1,
        Riding = 2
    };
    EntityUniqueID id = -1;
    Vec3 pos;
    float yRot = 0.0f;
    float headYaw = 0.0f;
    float xRot = 0.0f;
    uint8_t mode = Normal;
    bool onGround = false;
};

// An event the player's client records: type 1 an interaction with a mob
// (`value` and `mobId`), type 3 a change of dimension (`from` and `to`),
// type 4 a mob the player killed (`sourceId`, `victimId`, `cause`).
struct TelemetryEventPacket : Packet {
    static constexpr int32_t kMobInteraction = 1;
    static constexpr int32_t kDimensionChanged = 3;
    static constexpr int32_t kMobKilled = 4;
    EntityUniqueID id = -1;
    int32_t type = 0;
    int32_t from = 0;
    int32_t to = 0;
    int32_t value = 0;
    EntityUniqueID mobId = -1;
    EntityUniqueID sourceId = -1;
    EntityUniqueID victimId = -1;
    int32_t cause = 0;
};

// Shows a mob's worn armour on a client.
struct MobArmorEquipmentPacket : Packet {
    explicit MobArmorEquipmentPacket(EntityUniqueID id = -1) : id(id) {}
    EntityUniqueID id;
};

// An explosion's centre, power and the tiles it breaks, in processing order.
struct ExplodePacket : Packet {
    Vec3 pos;
    float power = 0.0f;
    std::vector<TilePos> tiles;
};

// A chat line; the level sends type 2, a translated message with its
// parameters.
struct TextPacket : Packet {
    static constexpr uint8_t kTranslation = 2;
    uint8_t type = kTranslation;
    std::string source;
    std::string message;
    std::vector<std::string> parameters;
};
