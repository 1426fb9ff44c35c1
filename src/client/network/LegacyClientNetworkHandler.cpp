/*
 * Logs the client in to a host, builds the level, dimension and local player from the first
 * StartGamePacket, and applies the time, difficulty, adventure settings and chunks that follow.
 * multiPlayerLevel separates the two phases: while it is null, a time and a few chunk packets are
 * stored. Once startJoinedGame has taken the level and the player, the stored chunks go through
 * _applyChunk, the same path as live ones. The pointer does not own the level, so the handler has
 * to take itself off the listener list before it lets go of the level.
 */
#include "client/network/LegacyClientNetworkHandler.h"

#include "Core/Resources/TextureData.h"
#include "RakNet/RakPeerInterface.h"
#include "client/KubrinClient.h"
#include "client/SkinRepository.h"
#include "client/gui/screens/ScreenChooser.h"
#include "client/player/LocalPlayer.h"
#include "client/renderer/texture/TextureManager.h"
#include "network/IRakNetInstance.h"
#include "network/MultiplayerService.h"
#include "util/StringByteInput.h"
#include "world/level/LevelSettings.h"
#include "world/level/MultiPlayerLevel.h"
#include "world/level/TileSource.h"
#include "world/level/chunk/LevelChunk.h"
#include "world/level/chunk/NetworkChunkSource.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/net/ConnectionPackets.h"
#include "world/level/net/LevelPackets.h"
#include "world/level/net/PacketSender.h"
#include "world/level/tile/entity/TileEntity.h"

#include <memory>
#include <string>
#include <utility>

namespace {

constexpr int32_t kRendererWide = 27;
constexpr int32_t kRendererSlim = 28;

// The selected skin's model flag and pixels.
std::pair<bool, std::string> _selectedSkin(KubrinClient& client) {
    const SkinRepository* skins = client.getSkinRepository();
    if (skins == nullptr) {
        // Without a repository the login still goes out, with the wide model and no pixels.
        return {false, std::string()};
    }
    const Skin& skin = skins->getSelectedSkin();
    std::string pixels;
    if (TextureManager* textures = client.getTextures()) {
        const TextureData& image = textures->getTextureData(skin.texturePath);
        // The bytes are copied into a string of their own, since the image is only a reference
        // obtained from the texture manager.
        pixels.assign(image.pixels.begin(), image.pixels.end());
    }
    return {skin.slim == SkinRepository::kSlimArms, std::move(pixels)};
}

} // namespace

// No level exists yet; level and multiPlayerLevel are set together when the first StartGamePacket
// arrives. hostGuid stays unassigned until onConnect.
LegacyClientNetworkHandler::LegacyClientNetworkHandler(KubrinClient& client, IRakNetInstance& peer,
                                                       PacketSender& packetSender, SoundPlayer& soundPlayer)
    : ClientNetworkHandler(packetSender, client, nullptr), client(&client), soundPlayer(&soundPlayer),
      peer(&peer), hostGuid(RakNet::UNASSIGNED_RAKNET_GUID) {}

LegacyClientNetworkHandler::~LegacyClientNetworkHandler() {
    // The level would otherwise keep a listener that no longer exists. A pointer that is not null
    // must therefore still refer to a living level here.
    if (multiPlayerLevel != nullptr) {
        multiPlayerLevel->removeListener(*this);
    }
}

void LegacyClientNetworkHandler::onConnect(const RakNet::RakNetGUID& host) {
    hostGuid = host;
    auto [slim, pixels] = _selectedSkin(*client);
    LoginPacket login(client->getPlayerName(), client->getClientId(), client->getClientUUID(), slim,
                      std::move(pixels));
    packetSender->send(login);
}

void LegacyClientNetworkHandler::onUnableToConnect() {
    client->showDisconnectionScreen("disconnectionScreen.cantConnect");
    if (Social::MultiplayerService* service = client->getMultiplayerService()) {
        service->first = true;
    }
}

void LegacyClientNetworkHandler::onPlayerReady(Player& player) {
    if (!player.isLocalPlayer() || multiPlayerLevel == nullptr) {
        return;
    }
    // Zero doubles as the mark that no time was stored before the level existed.
    if (pendingTime != 0) {
        multiPlayerLevel->setTime(pendingTime);
    }
    // Removing before adding leaves one registration even when this is called again for the same
    // level.
    multiPlayerLevel->removeListener(*this);
    multiPlayerLevel->addListener(*this);
}

void LegacyClientNetworkHandler::onRedirect(const RakNet::SystemAddress& address) {
    // The session that owns the level goes with the old game.
    if (multiPlayerLevel != nullptr) {
        multiPlayerLevel->removeListener(*this);
    }
    multiPlayerLevel = nullptr;
    ClientNetworkHandler::onRedirect(address);
}

void LegacyClientNetworkHandler::handle(const RakNet::RakNetGUID& source, DisconnectPacket& packet) {
    if (Social::MultiplayerService* service = client->getMultiplayerService()) {
        service->onLeaveGame(DisconnectPacket::kId);
    }
    onDisconnect(source, packet.message);
}

void LegacyClientNetworkHandler::handle(const RakNet::RakNetGUID& source, StartGamePacket& packet) {
    (void)source;
    // With a level already there, the packet restarts the player and does not build a second
    // world. The open menu is closed before the inventory is emptied and given its defaults.
    if (multiPlayerLevel != nullptr) {
        if (Player* localPlayer = client->getLocalPlayer()) {
            if (localPlayer->containerMenu != nullptr) {
                localPlayer->closeContainer();
            }
            client->setGameMode(packet.gameType);
            localPlayer->inventory.clearInventory(-1);
            localPlayer->inventory.setupDefault();
        }
        return;
    }
    client->clearChatMessages();
    LevelSettings settings;
    settings.seed = packet.seed;
    // The level settings know only 0 and 1, while the player and the client get the packet's own
    // value: a game type of 2 is stored as 1 here but passed on as 2 below.
    settings.gameType = packet.gameType == 0 ? 0 : 1;
    settings.generator = static_cast<GeneratorType>(packet.generator);
    settings.hasBeenLoadedInCreative = packet.loadedInCreative;
    settings.spawnPos = packet.spawn;
    auto made = std::make_unique<MultiPlayerLevel>(*soundPlayer, "temp", settings);
    // Both raw pointers are taken while `made` still owns the level; they stay valid when
    // ownership moves to the client, because the object itself does not move.
    multiPlayerLevel = made.get();
    level = made.get();
    // The host decides the dimension; one this client cannot make is the
    // overworld.
    Dimension* dimension = made->createDimension(packet.dimension);
    if (dimension == nullptr) {
        dimension = made->createDimension(0);
    }

    RakNet::RakNetGUID own = RakNet::UNASSIGNED_RAKNET_GUID;
    if (RakNet::RakPeerInterface* rakPeer = peer->getPeer()) {
        own = rakPeer->GetMyGUID();
    }
    auto player = std::make_unique<LocalPlayer>(*made, *packetSender, packet.gameType, client, own,
                                                client->getClientUUID());
    player->setName(client->getPlayerName());
    player->clientId = static_cast<int64_t>(client->getClientId());
    // The host's id for this player, by which later packets look it up.
    player->uniqueId = packet.id;
    player->dimensionId = dimension->id;
    player->moveTo(packet.pos.x, packet.pos.y, packet.pos.z, player->yRot, player->xRot);
    player->spawnVec = packet.pos;
    player->respawnReady = true;
    player->prepareRegion(dimension->getChunkSource());
    auto [slim, pixels] = _selectedSkin(*client);
    player->skinFlag = slim ? 1 : 0;
    player->skin = std::move(pixels);
    player->rendererId = slim ? kRendererSlim : kRendererWide;

    // Ownership of the level and the player passes on here, and both local pointers are empty
    // afterwards. Later steps have to go through the client or multiPlayerLevel.
    client->startJoinedGame(std::move(made), std::move(player));
    client->setGameMode(packet.gameType);

    // The replay waits until the player is installed, since _applyChunk gives up without one.
    // Moving the map out first means that the loop does not run over the member, and clear()
    // leaves the moved-from map definitely empty.
    std::map<uint64_t, FullChunkDataPacket> pending = std::move(pendingChunks);
    pendingChunks.clear();
    for (auto& [guid, chunk] : pending) {
        (void)guid;
        _applyChunk(chunk);
    }
    if (Social::MultiplayerService* service = client->getMultiplayerService()) {
        if (Level* current = client->getLevel()) {
            service->onEnterGame(*current);
        }
    }
}

void LegacyClientNetworkHandler::handle(const RakNet::RakNetGUID& source, SetTimePacket& packet) {
    (void)source;
    if (multiPlayerLevel == nullptr) {
        // Only the latest time is kept; the packet's started flag is not stored with it.
        pendingTime = packet.time;
        return;
    }
    multiPlayerLevel->setTime(packet.time);
    LevelData& data = multiPlayerLevel->getLevelData();
    // A negative stop time means that the day cycle is running. If that already agrees with the
    // packet, setting the time was all there was to do.
    const bool running = data.dayCycleStopTime < 0;
    if (packet.started == running) {
        return;
    }
    if (packet.started) {
        // On a restart the clock goes on from where it stopped, which replaces the packet's time
        // set above: stopped at 6000 and sent 6100, it continues from 6000. The value has to be
        // read before -1 overwrites it.
        const int32_t stoppedAt = data.dayCycleStopTime;
        data.dayCycleStopTime = -1;
        multiPlayerLevel->setTime(stoppedAt);
    } else {
        data.dayCycleStopTime = multiPlayerLevel->getTime();
    }
    multiPlayerLevel->sendTime(multiPlayerLevel->getTime());
}

void LegacyClientNetworkHandler::handle(const RakNet::RakNetGUID& source, SetDifficultyPacket& packet) {
    (void)source;
    if (multiPlayerLevel != nullptr) {
        multiPlayerLevel->difficulty = packet.difficulty;
    }
}

void LegacyClientNetworkHandler::handle(const RakNet::RakNetGUID& source, AdventureSettingsPacket& packet) {
    (void)source;
    Player* localPlayer = client->getLocalPlayer();
    if (multiPlayerLevel == nullptr || localPlayer == nullptr) {
        return;
    }
    const AdventureSettingsPacket::Rules rules = packet.getRules();
    Level::AdventureSettings& settings = multiPlayerLevel->adventureSettings;
    settings.dayCycleActive = rules[0];
    settings.noPvP = rules[1];
    settings.noPvM = rules[2];
    settings.noMvP = rules[3];
    settings.immutableWorld = rules[4];
    settings.rule5 = rules[5];
    settings.rule6 = rules[6];
    localPlayer->abilities.mayfly = packet.mayfly();
    localPlayer->abilities.noClip = packet.fifthAbility();
    // Going without clipping also switches flying on, whatever mayfly says.
    if (packet.fifthAbility() && !localPlayer->abilities.flying) {
        localPlayer->abilities.flying = true;
    }
}

void LegacyClientNetworkHandler::handle(const RakNet::RakNetGUID& source, FullChunkDataPacket& packet) {
    if (multiPlayerLevel == nullptr || client->getLocalPlayer() == nullptr) {
        // The host is one peer; a few sources and a bounded packet are all a
        // client keeps before its world exists.
        if (packet.data.size() > kMaxPendingChunkBytes) {
            return;
        }
        const uint64_t key = source.g;
        // With eight sources waiting, a ninth is refused, but a source already in the map may
        // still replace its own packet.
        if (pendingChunks.size() >= kMaxPendingSources && !pendingChunks.contains(key)) {
            return;
        }
        pendingChunks.insert_or_assign(key, packet);
        return;
    }
    _applyChunk(packet);
}

void LegacyClientNetworkHandler::_applyChunk(FullChunkDataPacket& packet) {
    Player* localPlayer = client->getLocalPlayer();
    if (multiPlayerLevel == nullptr || localPlayer == nullptr) {
        return;
    }
    Dimension* dimension = multiPlayerLevel->getDimension(localPlayer->getDimensionId());
    // Only a NetworkChunkSource can store chunks sent by the host; with any other source, or no
    // dimension, the packet is dropped.
    auto* network =
        dimension != nullptr ? dynamic_cast<NetworkChunkSource*>(&dimension->getChunkSource()) : nullptr;
    if (network == nullptr) {
        return;
    }
    LevelChunk* chunk = network->getOrCreateStoredChunk(packet.pos);
    if (chunk == nullptr) {
        return;
    }
    // This chunk was filled before and is being sent again, so its old tile entities go before the
    // new contents are read.
    if (chunk->getState() == ChunkState::PostProcessed) {
        chunk->tileEntities.clear();
    }
    StringByteInput in(packet.data);
    chunk->readNetwork(in, false);
    // The state changes only after the data is in, so a new chunk is not marked as finished while
    // still empty. The change fails for a chunk that was already loaded, and then the whole area
    // is announced as changed.
    if (!chunk->tryChangeState(ChunkState::Unloaded, ChunkState::PostProcessed)) {
        if (localPlayer->region != nullptr) {
            localPlayer->region->fireAreaChanged(chunk->min, chunk->max);
        }
    }
}
