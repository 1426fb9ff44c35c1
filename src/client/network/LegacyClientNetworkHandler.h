#pragma once

#include "RakNet/RakNetTypes.h"
#include "network/ClientNetworkHandler.h"
#include "world/level/LevelListener.h"
#include "world/level/net/TilePackets.h"

#include <cstddef>
#include <cstdint>
#include <map>

class IRakNetInstance;
class KubrinClient;
class MultiPlayerLevel;
class SoundPlayer;

// The network callback of a client that joins a game hosted elsewhere: it
// logs in, makes the client's world and local player of the host's
// StartGamePacket and applies the world-level packets (time, difficulty,
// adventure settings, dimension change, chunks). The host decides; the
// client applies what it is told. What arrives before the world exists is
// kept within bounds: the last chunk packet of each of a few sources, of at
// most kMaxPendingChunkBytes, and the time.
//
// Main (user-interface) thread only.
class LegacyClientNetworkHandler : public ClientNetworkHandler, public LevelListener {
public:
    // The most sources whose chunk packet waits for the world, and the
    // largest packet kept (a full chunk's network form is about 83 KB plus
    // its tile entities).
    static constexpr size_t kMaxPendingSources = 8;
    static constexpr size_t kMaxPendingChunkBytes = 1 << 20;

    LegacyClientNetworkHandler(KubrinClient& client, IRakNetInstance& peer, PacketSender& packetSender,
                               SoundPlayer& soundPlayer);
    ~LegacyClientNetworkHandler() override;
    LegacyClientNetworkHandler(const LegacyClientNetworkHandler&) = delete;
    LegacyClientNetworkHandler& operator=(const LegacyClientNetworkHandler&) = delete;

    // Remembers the host and sends the login: name, client id, UUID, the
    // slim flag and the skin's pixels.
    void onConnect(const RakNet::RakNetGUID& host) override;
    // "disconnectionScreen.cantConnect".
    void onUnableToConnect() override;
    // The pending time, then the handler listens to its level.
    void onPlayerReady(Player& player) override;

    using ClientNetworkHandler::handle;
    void handle(const RakNet::RakNetGUID& source, DisconnectPacket& packet) override;
    // The first one makes the level, its dimension and the local player and
    // replays the pending chunks; a later one resets the inventory and the
    // game mode only.
    void handle(const RakNet::RakNetGUID& source, StartGamePacket& packet) override;
    void handle(const RakNet::RakNetGUID& source, SetTimePacket& packet) override;
    void handle(const RakNet::RakNetGUID& source, SetDifficultyPacket& packet) override;
    void handle(const RakNet::RakNetGUID& source, AdventureSettingsPacket& packet) override;
    // Reads the chunk in; a new one moves from state 0 to 4, a known one
    // tells the region's listeners its area changed. Kept for later without
    // a world or a local player.
    void handle(const RakNet::RakNetGUID& source, FullChunkDataPacket& packet) override;

    KubrinClient* client;
    SoundPlayer* soundPlayer;
    // The session owns it once installed.
    MultiPlayerLevel* multiPlayerLevel = nullptr;
    IRakNetInstance* peer;
    // By the 64-bit value of the source GUID.
    std::map<uint64_t, FullChunkDataPacket> pendingChunks;
    int32_t pendingTime = 0;
    RakNet::RakNetGUID hostGuid;

private:
    void _applyChunk(FullChunkDataPacket& packet);
};
