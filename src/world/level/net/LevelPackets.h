#pragma once

#include "Core/Math/TilePos.h"
#include "Core/Math/UUID.h"
#include "Core/Math/Vec3.h"
#include "world/entity/EntityTypes.h"
#include "world/item/ItemInstance.h"
#include "world/level/PlayerListEntry.h"
#include "world/level/TileID.h"
#include "world/level/net/Packet.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

// The packets that the level, its dimensions and its weather send, with the
// fields they fill. Their wire forms are the network layer's
// (network/packet/PacketCatalogue.h); the defaults are those of a message
// made to be read.

struct SetTimePacket : Packet {
    static constexpr int32_t kId = 6;
    SetTimePacket() = default;
    SetTimePacket(int32_t time, bool started) : time(time), started(started) {}
    int32_t getId() const override { return kId; }
    // The level's time, its low 32 bits.
    int32_t time = 0;
    // The day cycle runs (no stop time is set).
    bool started = false;
};

struct SetDifficultyPacket : Packet {
    static constexpr int32_t kId = 48;
    explicit SetDifficultyPacket(int32_t difficulty = 0) : difficulty(difficulty) {}
    int32_t getId() const override { return kId; }
    int32_t difficulty;
};

struct LevelEventPacket : Packet {
    static constexpr int32_t kId = 20;
    LevelEventPacket() = default;
    LevelEventPacket(int16_t eventId, const Vec3& pos, int32_t data)
        : eventId(eventId), pos(pos), data(data) {}
    int32_t getId() const override { return kId; }
    int16_t eventId = 0;
    Vec3 pos;
    int32_t data = 0;
};

struct EntityEventPacket : Packet {
    static constexpr int32_t kId = 22;
    EntityEventPacket() = default;
    EntityEventPacket(EntityUniqueID id, uint8_t event) : id(id), event(event) {}
    int32_t getId() const override { return kId; }
    EntityUniqueID id = -1;
    uint8_t event = 0;
};

struct TileEventPacket : Packet {
    static constexpr int32_t kId = 21;
    TileEventPacket() = default;
    TileEventPacket(int32_t x, int32_t y, int32_t z, int32_t b0, int32_t b1)
        : x(x), y(y), z(z), b0(b0), b1(b1) {}
    int32_t getId() const override { return kId; }
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    int32_t b0 = 0;
    int32_t b1 = 0;
};

// Tile changes of one dimension, gathered over a frame. On the wire the
// height is a byte and flags and data share one (flags in the high four
// bits).
struct UpdateBlockPacket : Packet {
    static constexpr int32_t kId = 17;
    struct Entry {
        TilePos pos;
        TileID id = 0;
        uint8_t data = 0;
        uint8_t flags = 0;
    };
    UpdateBlockPacket() { batchable = true; }
    int32_t getId() const override { return kId; }
    std::vector<Entry> entries;
};

// Where one entity stands and looks.
struct MoveEntityData {
    EntityUniqueID id = -1;
    Vec3 pos;
    // Pitch.
    float xRot = 0.0f;
    // Yaw.
    float yRot = 0.0f;
    // A mob's head yaw; the yaw of other entities.
    float headYaw = 0.0f;

    // Worth sending again over the record last sent (the order of the two
    // records does not matter): either id unset; the three angles changed by
    // more than 4 degrees together; a squared move beyond 0.8 times the
    // squared motion; or, with a motion that small (0.8 times its square
    // below 0.001), any move at all.
    static bool hasMovedEnough(const MoveEntityData& current, const MoveEntityData& previous,
                               const Vec3& motion) {
        if (current.id == -1 || previous.id == -1) {
            return true;
        }
        const float turned = std::abs(current.yRot - previous.yRot) + std::abs(current.xRot - previous.xRot) +
                             std::abs(current.headYaw - previous.headYaw);
        if (turned > 4.0f) {
            return true;
        }
        const float motionBound = motion.lengthSquared() * 0.8f;
        if (current.pos.distanceToSqr(previous.pos) > motionBound) {
            return true;
        }
        return motionBound < 0.001f && !(current.pos == previous.pos);
    }
};
static_assert(sizeof(MoveEntityData) == 32);

// On the wire each record's angles go yaw, head yaw, pitch.
struct MoveEntityPacket : Packet {
    static constexpr int32_t kId = 14;
    MoveEntityPacket() { batchable = true; }
    int32_t getId() const override { return kId; }
    std::vector<MoveEntityData> entries;
};

struct SetEntityMotionPacket : Packet {
    static constexpr int32_t kId = 32;
    struct Entry {
        EntityUniqueID id = -1;
        Vec3 motion;
    };
    SetEntityMotionPacket() { batchable = true; }
    int32_t getId() const override { return kId; }
    std::vector<Entry> entries;
};

// Rows added to a client's player list, or (Remove) the UUIDs of rows taken
// off it. Only the adding form may travel in a batch.
struct PlayerListPacket : Packet {
    static constexpr int32_t kId = 51;
    enum Kind : uint8_t {
        Add = 0,
        Remove = 1
    };
    PlayerListPacket() { batchable = true; }
    explicit PlayerListPacket(uint8_t kind) : kind(kind) { batchable = kind == Add; }
    int32_t getId() const override { return kId; }
    uint8_t kind = Add;
    std::vector<PlayerListEntry> entries;
};

struct RemovePlayerPacket : Packet {
    static constexpr int32_t kId = 9;
    RemovePlayerPacket() = default;
    RemovePlayerPacket(EntityUniqueID id, const UUID& uuid) : id(id), uuid(uuid) {}
    int32_t getId() const override { return kId; }
    EntityUniqueID id = -1;
    UUID uuid;
};

struct RemoveEntityPacket : Packet {
    static constexpr int32_t kId = 11;
    explicit RemoveEntityPacket(EntityUniqueID id = -1) : id(id) {}
    int32_t getId() const override { return kId; }
    EntityUniqueID id;
};

struct ChangeDimensionPacket : Packet {
    static constexpr int32_t kId = 49;
    ChangeDimensionPacket() = default;
    ChangeDimensionPacket(uint8_t dimension, const Vec3& pos, bool respawn)
        : dimension(dimension), pos(pos), respawn(respawn) {}
    int32_t getId() const override { return kId; }
    uint8_t dimension = 0;
    Vec3 pos;
    // From respawning into another dimension; clear for a portal.
    bool respawn = false;
};

// A player's position as the entity holds it.
struct MovePlayerPacket : Packet {
    static constexpr int32_t kId = 15;
    enum Mode : uint8_t {
        Normal = 0,
        Reset = 1,
        Riding = 2
    };
    int32_t getId() const override { return kId; }
    EntityUniqueID id = -1;
    Vec3 pos;
    float yRot = 0.0f;
    float headYaw = 0.0f;
    float xRot = 0.0f;
    uint8_t mode = Normal;
    bool onGround = false;
};

// An event the player's client records. Type 0 an achievement and type 2 a
// portal built (`value`); type 1 an interaction with a mob (`value` and
// `mobId`); type 3 a change of dimension (`from` and `to`); type 4 a mob
// killed (`sourceId`, `victimId`, `cause`). Other types carry nothing more.
struct TelemetryEventPacket : Packet {
    static constexpr int32_t kId = 52;
    static constexpr int32_t kAchievement = 0;
    static constexpr int32_t kMobInteraction = 1;
    static constexpr int32_t kPortalBuilt = 2;
    static constexpr int32_t kDimensionChanged = 3;
    static constexpr int32_t kMobKilled = 4;
    int32_t getId() const override { return kId; }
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

// Shows a mob's worn armour (slots 0 to 3) on a client; the stacks travel in
// their reduced form.
struct MobArmorEquipmentPacket : Packet {
    static constexpr int32_t kId = 26;
    explicit MobArmorEquipmentPacket(EntityUniqueID id = -1) : id(id) {}
    int32_t getId() const override { return kId; }
    EntityUniqueID id;
    std::array<ItemInstance, 4> armor;
};

// An explosion's centre, power and the tiles it breaks, in processing order.
// On the wire each tile is three signed bytes from the floored centre; tiles
// further than that reaches are left out.
struct ExplodePacket : Packet {
    static constexpr int32_t kId = 19;
    ExplodePacket() { batchable = true; }
    int32_t getId() const override { return kId; }
    Vec3 pos;
    float power = 0.0f;
    std::vector<TilePos> tiles;
};

// A line of text: 0 raw, 1 chat (with its source), 2 translated (the message
// is the key; at most 255 parameters travel), 3 popup, 4 tip. Types from 5
// on carry nothing but the type.
struct TextPacket : Packet {
    static constexpr int32_t kId = 5;
    static constexpr uint8_t kRaw = 0;
    static constexpr uint8_t kChat = 1;
    static constexpr uint8_t kTranslation = 2;
    static constexpr uint8_t kPopup = 3;
    static constexpr uint8_t kTip = 4;

    TextPacket() = default;
    TextPacket(uint8_t type, std::string source, std::string message, std::vector<std::string> parameters)
        : type(type), source(std::move(source)), message(std::move(message)),
          parameters(std::move(parameters)) {}
    static TextPacket createRaw(std::string message) { return TextPacket(kRaw, {}, std::move(message), {}); }
    static TextPacket createChat(std::string source, std::string message) {
        return TextPacket(kChat, std::move(source), std::move(message), {});
    }
    static TextPacket createTranslated(std::string key, std::vector<std::string> parameters) {
        return TextPacket(kTranslation, {}, std::move(key), std::move(parameters));
    }
    int32_t getId() const override { return kId; }

    uint8_t type = kRaw;
    std::string source;
    std::string message;
    std::vector<std::string> parameters;
};
