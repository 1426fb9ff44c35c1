#pragma once

#include "network/NetEventCallback.h"

class Kubrin;
class Level;
class PacketSender;

// The client side of the protocol's shared handling, and the host's local
// packet observer: what a hosting game sends to itself reaches it directly.
// It reaches the client's screens, HUD and local player through the game
// object's client hooks. Owns nothing it points to. Main (user-interface)
// thread only.
class ClientNetworkHandler : public NetEventCallback {
public:
    // `level` may be null; the session that adopts the handler points it at
    // the session's level.
    ClientNetworkHandler(PacketSender& packetSender, Kubrin& client, Level* level)
        : packetSender(&packetSender), client(&client), level(level) {}

    // Applied on a client level, or before any level; never on the host's
    // own observer. The other players leave the level; the first disconnect
    // clears the chat and shows the reason (in game, "noReason" for an
    // empty one, and the game is left; before a level, "disconnected").
    void onDisconnect(const RakNet::RakNetGUID& peer, const std::string& reason) override;
    // The level link goes, then the game object rejoins at the address;
    // nothing of this handler is used after it (the session that owns it
    // goes).
    void onRedirect(const RakNet::SystemAddress& address) override;
    using NetEventCallback::handle;
    // 0 admits game packets; 1 and 2 disconnect (outdated client, server);
    // 3 spawns the local player.
    void handle(const RakNet::RakNetGUID& source, PlayStatusPacket& packet) override;
    // To the HUD by its type: raw, chat, translation, popup, tip.
    void handle(const RakNet::RakNetGUID& source, TextPacket& packet) override;
    void handle(const RakNet::RakNetGUID& source, EntityEventPacket& packet) override;
    void handle(const RakNet::RakNetGUID& source, RespawnPacket& packet) override;
    // Particles (bit 0x4000) go to the level alone; "all asleep" resets the
    // local player's sleep timer; the rest reach the level's listeners.
    void handle(const RakNet::RakNetGUID& source, LevelEventPacket& packet) override;
    void handle(const RakNet::RakNetGUID& source, SetPlayerGameTypePacket& packet) override;
    // On a client level only: each entry becomes the mob's attribute value
    // and range, registered first when the mob lacks it.
    void handle(const RakNet::RakNetGUID& source, UpdateAttributesPacket& packet) override;
    // The host's state of a tile entity, applied to the one at the position
    // in the local player's region; nothing when there is none.
    void handle(const RakNet::RakNetGUID& source, TileEntityDataPacket& packet) override;
    // An item entity's stack or an arrow into the taker's inventory (what
    // does not fit goes back as a DropItemPacket), then "random.pop" and
    // the open screen's notice, also when the taker is unknown.
    void handle(const RakNet::RakNetGUID& source, TakeItemEntityPacket& packet) override;
    // The host's event about a player (an achievement, a mob interaction, a
    // portal built or used, a kill) to the gameplay telemetry; other kinds
    // are dropped.
    void handle(const RakNet::RakNetGUID& source, TelemetryEventPacket& packet) override;

    PacketSender* packetSender;
    Kubrin* client;
    Level* level;
    // Set by the first disconnect handled; later ones show nothing.
    bool disconnectHandled = false;
};
