#pragma once

#include "Core/Math/TilePos.h"
#include "Core/Math/UUID.h"
#include "Core/Math/Vec3.h"
#include "world/entity/EntityTypes.h"
#include "world/level/net/Packet.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>

// The packets that open and close a connection and set a joining client's
// world up, with the fields they fill. Their wire forms are the network
// layer's (network/packet/PacketCatalogue.h); the defaults are those of a
// message made to be read.

// A client asks to join: who it is and its skin. A reader stops after the
// first protocol number when that is not kProtocol, so a host sees the name
// and the foreign number.
struct LoginPacket : Packet {
    static constexpr int32_t kId = 1;
    static constexpr int32_t kProtocol = 28;
    LoginPacket() { batchable = true; }
    LoginPacket(std::string name, uint64_t clientId, const UUID& uuid, bool slim, std::string skin)
        : name(std::move(name)), protocol(kProtocol), protocol2(kProtocol), clientId(clientId), uuid(uuid),
          slim(slim), skin(std::move(skin)) {
        batchable = true;
    }
    int32_t getId() const override { return kId; }

    std::string name;
    int32_t protocol = -1;
    int32_t protocol2 = -1;
    uint64_t clientId = 0;
    UUID uuid;
    bool slim = false;
    // The skin's pixels.
    std::string skin;
};

// How a login went, and later that the player may spawn.
struct PlayStatusPacket : Packet {
    static constexpr int32_t kId = 2;
    enum Status : int32_t {
        LoginSuccess = 0,
        LoginFailedClient = 1, // the client's protocol is older
        LoginFailedServer = 2, // the host's protocol is older
        PlayerSpawn = 3,
    };
    PlayStatusPacket() = default;
    explicit PlayStatusPacket(int32_t status) : status(status) {}
    int32_t getId() const override { return kId; }
    int32_t status = LoginSuccess;
};

// The host tells a client why it ends the connection: a localisation key or
// a text, which ends at its first zero byte.
struct DisconnectPacket : Packet {
    static constexpr int32_t kId = 3;
    DisconnectPacket() = default;
    explicit DisconnectPacket(std::string text) : message(text.substr(0, text.find('\0'))) {}
    int32_t getId() const override { return kId; }
    std::string message;
};

// What a joining client makes its level and player of.
struct StartGamePacket : Packet {
    static constexpr int32_t kId = 7;
    int32_t getId() const override { return kId; }
    int32_t seed = 0;
    uint8_t dimension = 0;
    // 0 limited, 1 infinite, 2 flat, 3 nether.
    int32_t generator = 0;
    int32_t gameType = 0;
    EntityUniqueID id = -1;
    // The level's spawn.
    TilePos spawn;
    // The player's position.
    Vec3 pos;
    bool loadedInCreative = false;
};

// The player's own spawn position.
struct SetSpawnPositionPacket : Packet {
    static constexpr int32_t kId = 35;
    SetSpawnPositionPacket() = default;
    explicit SetSpawnPositionPacket(const TilePos& pos) : pos(pos) {}
    int32_t getId() const override { return kId; }
    TilePos pos;
};

// Where the host placed a respawning player.
struct RespawnPacket : Packet {
    static constexpr int32_t kId = 37;
    RespawnPacket() = default;
    explicit RespawnPacket(const Vec3& pos) : pos(pos) {}
    int32_t getId() const override { return kId; }
    Vec3 pos;
};

// The level's seven adventure rules (in their declared order: 0 the day
// cycle runs, 1 no player hurts players, 2 no player hurts mobs, 3 no mob
// hurts players, 4 the world is immutable, 5 and 6) and two abilities of the
// player, as the bits of one int32.
struct AdventureSettingsPacket : Packet {
    static constexpr int32_t kId = 44;
    using Rules = std::array<bool, 7>;
    AdventureSettingsPacket() = default;
    AdventureSettingsPacket(const Rules& rules, bool mayfly, bool fifthAbility)
        : flags(_bit(0, rules[4]) | _bit(1, rules[1]) | _bit(2, rules[2]) | _bit(3, rules[3]) |
                _bit(4, !rules[0]) | _bit(5, rules[5]) | _bit(6, rules[6]) | _bit(7, mayfly) |
                _bit(8, fifthAbility)) {}
    int32_t getId() const override { return kId; }

    // The rules as the bits set them.
    Rules getRules() const { return {!_has(4), _has(1), _has(2), _has(3), _has(0), _has(5), _has(6)}; }
    bool mayfly() const { return _has(7); }
    bool fifthAbility() const { return _has(8); }

    int32_t flags = 0;

private:
    static constexpr int32_t _bit(int32_t bit, bool set) { return set ? 1 << bit : 0; }
    bool _has(int32_t bit) const { return (flags >> bit & 1) != 0; }
};

struct SetPlayerGameTypePacket : Packet {
    static constexpr int32_t kId = 50;
    explicit SetPlayerGameTypePacket(int32_t gameType = 0) : gameType(gameType) {}
    int32_t getId() const override { return kId; }
    int32_t gameType;
};
