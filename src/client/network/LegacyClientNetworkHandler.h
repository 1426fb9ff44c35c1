#pragma once

#include "RakNet/RakNetTypes.h"
#include "network/ClientNetworkHandler.h"
#include "world/entity/EntityLink.h"
#include "world/entity/EntityTypes.h"
#include "world/level/LevelListener.h"
#include "world/level/net/TilePackets.h"
#include "world/level/tile/entity/TileEntity.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

class BaseContainerMenu;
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
    // The local player's change of dimension that the host ordered: the
    // portal cooldown restarts, the level moves it, it stops, and the
    // progress screen shows.
    void handle(const RakNet::RakNetGUID& source, ChangeDimensionPacket& packet) override;
    // Leaves the level and joins the host at the new address.
    void onRedirect(const RakNet::SystemAddress& address) override;

    // The game packets (LegacyClientNetworkHandler_game.cpp). What names an
    // entity, player, chunk or container the client does not have is
    // ignored, record by record; positions that are not finite are dropped.

    // An entity known under the id is replaced.
    void handle(const RakNet::RakNetGUID& source, AddEntityPacket& packet) override;
    void handle(const RakNet::RakNetGUID& source, AddItemEntityPacket& packet) override;
    void handle(const RakNet::RakNetGUID& source, AddPaintingPacket& packet) override;
    // A RemotePlayer, in place of one with the same id or UUID; its skin
    // from the player list, its held item in slot 9.
    void handle(const RakNet::RakNetGUID& source, AddPlayerPacket& packet) override;
    void handle(const RakNet::RakNetGUID& source, RemovePlayerPacket& packet) override;
    void handle(const RakNet::RakNetGUID& source, RemoveEntityPacket& packet) override;
    void handle(const RakNet::RakNetGUID& source, MovePlayerPacket& packet) override;
    // Not the vehicle the local player steers while it is less than 2
    // blocks off.
    void handle(const RakNet::RakNetGUID& source, MoveEntityPacket& packet) override;
    void handle(const RakNet::RakNetGUID& source, SetEntityMotionPacket& packet) override;
    void handle(const RakNet::RakNetGUID& source, SetEntityDataPacket& packet) override;
    void handle(const RakNet::RakNetGUID& source, SetEntityLinkPacket& packet) override;
    void handle(const RakNet::RakNetGUID& source, MobEffectPacket& packet) override;
    void handle(const RakNet::RakNetGUID& source, MobArmorEquipmentPacket& packet) override;
    void handle(const RakNet::RakNetGUID& source, PlayerEquipmentPacket& packet) override;
    // Not the local player's own swing.
    void handle(const RakNet::RakNetGUID& source, AnimatePacket& packet) override;
    // A loss shows as damage.
    void handle(const RakNet::RakNetGUID& source, SetHealthPacket& packet) override;
    void handle(const RakNet::RakNetGUID& source, HurtArmorPacket& packet) override;
    void handle(const RakNet::RakNetGUID& source, SetSpawnPositionPacket& packet) override;
    void handle(const RakNet::RakNetGUID& source, PlayerListPacket& packet) override;
    // Unknown tile ids become the placeholders 248 and 249; a door's other
    // half is announced again.
    void handle(const RakNet::RakNetGUID& source, UpdateBlockPacket& packet) override;
    void handle(const RakNet::RakNetGUID& source, TileEventPacket& packet) override;
    // Exactly the host's tiles.
    void handle(const RakNet::RakNetGUID& source, ExplodePacket& packet) override;
    void handle(const RakNet::RakNetGUID& source, ContainerOpenPacket& packet) override;
    void handle(const RakNet::RakNetGUID& source, ContainerClosePacket& packet) override;
    // The inventory, the armour, the creative list, or the open menu of
    // that id; slots a menu does not have are ignored.
    void handle(const RakNet::RakNetGUID& source, ContainerSetContentPacket& packet) override;
    void handle(const RakNet::RakNetGUID& source, ContainerSetSlotPacket& packet) override;
    // A progress value of the open menu of that id (a furnace's cook and
    // burn times, a brewing stand's brew time).
    void handle(const RakNet::RakNetGUID& source, ContainerSetDataPacket& packet) override;

    KubrinClient* client;
    SoundPlayer* soundPlayer;
    // The session owns it once installed.
    MultiPlayerLevel* multiPlayerLevel = nullptr;
    IRakNetInstance* peer;
    // By the 64-bit value of the source GUID.
    std::map<uint64_t, FullChunkDataPacket> pendingChunks;
    int32_t pendingTime = 0;
    RakNet::RakNetGUID hostGuid;
    // The furnace or brewing stand that an open menu shows: the client's
    // copy of the host's.
    std::unique_ptr<TileEntity> clientContainer;

private:
    void _applyChunk(FullChunkDataPacket& packet);
    // The local player, once the world exists.
    Player* _localPlayerInWorld() const;
    // Removed, taken out of the level and deleted.
    void _removeEntityById(EntityUniqueID id);
    void _applyLink(const EntityLink& link);
    // The local player's open menu when it has that id; null otherwise.
    BaseContainerMenu* _openMenu(uint8_t containerId) const;
};
