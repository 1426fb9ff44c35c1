// Starting, joining and hosting games, handing a level to the renderers and
// leaving it.

#include "client/KubrinClient.h"

#include "Core/Debug/Log.h"
#include "Core/Platform/AppPlatform.h"
#include "Core/Resources/I18n.h"
#include "Core/Threading/WorkerPool.h"
#include "RakNet/RakPeerInterface.h"
#include "client/Options.h"
#include "client/SkinRepository.h"
#include "client/gui/Gui.h"
#include "client/gui/OffsetPosTranslator.h"
#include "client/gui/screens/ScreenChooser.h"
#include "client/input/KubrinInputHandler.h"
#include "client/network/LegacyClientNetworkHandler.h"
#include "client/particle/ParticleEngine.h"
#include "client/player/LocalPlayer.h"
#include "client/renderer/GameRenderer.h"
#include "client/renderer/LevelRenderer.h"
#include "client/renderer/entity/PlayerSkinTextures.h"
#include "client/renderer/texture/TextureManager.h"
#include "game/GameMode.h"
#include "game/GameSession.h"
#include "network/IRakNetInstance.h"
#include "network/MPGame.h"
#include "network/MultiplayerService.h"
#include "network/RakNetPacketSender.h"
#include "network/ServerNetworkHandler.h"
#include "world/entity/player/Player.h"
#include "world/level/Level.h"
#include "world/level/LevelSettings.h"
#include "world/level/PeriodicSave.h"
#include "world/level/storage/DBStorage.h"
#include "world/level/storage/LevelData.h"
#include "world/level/storage/LevelStorage.h"

#include <cctype>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int32_t kRendererWide = 27;
constexpr int32_t kRendererSlim = 28;
constexpr const char* kUnassignedAddress = "UNASSIGNED_SYSTEM_ADDRESS";

// The last of the peer's local addresses that is assigned; empty for none.
std::string _hostAddress(IRakNetInstance& peer) {
    RakNet::RakPeerInterface* rakPeer = peer.getPeer();
    if (rakPeer == nullptr) {
        return {};
    }
    for (unsigned int i = rakPeer->GetNumberOfAddresses(); i > 0; --i) {
        std::string address = rakPeer->GetLocalIP(i - 1);
        if (address != kUnassignedAddress) {
            return address;
        }
    }
    return {};
}

// The message of a world's failure, as a key the disconnection screen
// translates: the world's name in quotes, then the text of `key` and the
// cause, if any, in brackets. Every "%" of the name and the cause is
// doubled, so that the translation keeps it.
std::string _worldFailureKey(const std::string& worldName, const char* key, const std::string& cause = {}) {
    const auto literal = [](const std::string& text) {
        std::string out;
        for (const char c : text) {
            out += c;
            if (c == '%') {
                out += '%';
            }
        }
        return out;
    };
    std::string text = "\"" + literal(worldName) + "\" %" + key;
    if (!cause.empty()) {
        text += " (" + literal(cause) + ")";
    }
    return text;
}

// A chat line saying why others cannot join, when the hosting peer opened no
// socket; local play goes on.
void _sayWhyNobodyCanJoin(Gui* gui, const std::string& problem) {
    if (gui != nullptr && !problem.empty()) {
        gui->addMessage("", "\u00a7eOthers cannot join this game: " + problem + ".");
    }
}

} // namespace

void KubrinClient::startGame(const std::string& folderId, const std::string& worldName,
                             const LevelSettings& settings) {
    if (inputHandler != nullptr) {
        inputHandler->resetInputMappings();
    }
    if (screenChooser == nullptr) {
        _loadWorld(folderId, worldName, settings);
        return;
    }
    screenChooser->showProgressScreen(
        1, [this, folderId, worldName, settings] { _loadWorld(folderId, worldName, settings); });
}

void KubrinClient::_loadWorld(const std::string& folderId, const std::string& worldName,
                              const LevelSettings& settings) {
    lastInputTime = 0;
    clearChatMessages();
    worldNotice.clear();
    worldNoticeFolder.clear();
    // No job of a previous world still runs.
    if (WorkerPool* pool = WorkerPool::instance()) {
        for (BackgroundWorker* worker : pool->getWorkers(WorkerRole::Streaming)) {
            worker->sync();
        }
    }
    std::unique_ptr<Level> level;
    const LevelStorageResult opened = createLevel(folderId, worldName, settings, level);
    if (opened.state != LevelStorageState::Ok || level == nullptr) {
        LevelStorageResult failed = opened;
        if (failed.state == LevelStorageState::Ok) {
            failed.state = LevelStorageState::Unknown;
        }
        // The file and the system's cause, as the storage tells them.
        const std::string key = _worldFailureKey(worldName, getLevelStorageErrorKey(failed), failed.message);
        Log::write("shown: " + I18n::get(key), "KubrinClient");
        showDisconnectionScreen(key);
        return;
    }
    std::unique_ptr<GameMode> gameMode = _createGameMode(level->getLevelData().gameType, level.get());

    if (localPlayer == nullptr) {
        RakNet::RakNetGUID own = RakNet::UNASSIGNED_RAKNET_GUID;
        if (RakNet::RakPeerInterface* rakPeer = getPeer().getPeer()) {
            own = rakPeer->GetMyGUID();
        }
        auto player = std::make_unique<LocalPlayer>(*level, getPacketSender(), level->getLevelData().gameType,
                                                    this, own, clientUUID);
        player->setName(getPlayerName());
        if (skins != nullptr) {
            const Skin& skin = skins->getSelectedSkin();
            const bool slim = skin.slim == SkinRepository::kSlimArms;
            if (textures != nullptr) {
                const TextureData& image = textures->getTextureData(skin.texturePath);
                player->skin.assign(image.pixels.begin(), image.pixels.end());
            }
            player->skinFlag = slim ? 1 : 0;
            player->rendererId = slim ? kRendererSlim : kRendererWide;
        }
        player->clientId = static_cast<int64_t>(clientId);
        localPlayer = &level->loadPlayer(std::move(player));
    }
    if (localPlayer->uniqueId == -1) {
        localPlayer->uniqueId = level->getNewUniqueID();
    }
    if (!opened.repairs.empty() && level->getLevelStorage() != nullptr) {
        // The files by their names in the world's folder: the message stays short.
        worldNoticeFolder = level->getLevelStorage()->getFullPath();
        std::string repairs = opened.repairs;
        const std::string prefix = worldNoticeFolder + "/";
        for (size_t at = repairs.find(prefix); at != std::string::npos; at = repairs.find(prefix, at)) {
            repairs.erase(at, prefix.size());
        }
        worldNotice = _worldFailureKey(worldName, "worldError.repaired", repairs);
    }
    Level* hosted = level.get();
    // Saved durably after the frames instead (endFrame).
    hosted->tickAutosave = false;
    periodicSaver->cancel();
    periodicSaver->restart();
    _setLevelOnRenderers(hosted, hosted->getDimension(localPlayer->getDimensionId()), localPlayer);

    hostGame(std::move(level), std::move(gameMode));
    _sayWhyNobodyCanJoin(gui.get(), getHostingProblem());
    _tellLoadNotices(*hosted);
    hosted->setDifficulty(options != nullptr ? options->difficulty : 1);

    if (multiplayerService != nullptr) {
        multiplayerService->onEnterGame(*hosted);
        multiplayerService->setHostInfo(folderId, worldName, settings.gameType == 1 ? "creative" : "survival",
                                        _hostAddress(getPeer()));
    }
}

void KubrinClient::_tellLoadNotices(Level& level) {
    // What reading the world's records met, such as a player placed at the
    // spawn or entities dropped from a chunk: on the chat, where the player
    // sees it in the world.
    for (std::string notice : level.takeLoadNotices()) {
        if (gui != nullptr && !notice.empty()) {
            notice[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(notice[0])));
            gui->addMessage("", "\u00a7e" + notice + ".");
        }
    }
}

bool KubrinClient::showWorldNotice() {
    if (worldNotice.empty() || screenChooser == nullptr || getLevel() == nullptr) {
        return false;
    }
    Log::write("shown: " + I18n::get(worldNotice), "KubrinClient");
    screenChooser->showWorldNoticeScreen(std::exchange(worldNotice, {}));
    DBStorage::clearRepairReport(std::exchange(worldNoticeFolder, {}));
    return true;
}

void KubrinClient::_setLevelOnRenderers(Level* level, Dimension* dimension, Entity* camera) {
    cameraEntity = camera;
    if (playerSkins != nullptr) {
        playerSkins->clear();
    }
    if (particleEngine != nullptr) {
        particleEngine->setLevel(level);
        particleEngine->clear();
    }
    if (gameRenderer != nullptr) {
        gameRenderer->level = level;
        if (level != nullptr && dimension != nullptr) {
            gameRenderer->updateLightTexture(*dimension);
        }
    }
    if (levelRenderer != nullptr) {
        levelRenderer->setLevel(level);
        levelRenderer->onDimensionChanged(dimension, nullptr, false);
    }
}

void KubrinClient::onPlayerLeftDimension(Player& player) {
    if (&player != localPlayer) {
        return;
    }
    // The particles live in the region the player leaves, which goes with
    // it (a portal's swirl would light itself from a freed region).
    if (particleEngine != nullptr) {
        particleEngine->clear();
    }
    if (levelRenderer != nullptr) {
        levelRenderer->onDimensionChanged(nullptr, nullptr, true);
    }
}

void KubrinClient::onPlayerEnteredDimension(Player& player) {
    if (&player != localPlayer || levelRenderer == nullptr || player.level == nullptr) {
        return;
    }
    levelRenderer->onDimensionChanged(player.level->getDimension(player.getDimensionId()), player.region,
                                      true);
}

void KubrinClient::startJoinedGame(std::unique_ptr<Level> level, std::unique_ptr<Player> player) {
    Player& added = level->addPlayer(std::move(player));
    localPlayer = &added;
    added.resetForRespawn(false);
    _setLevelOnRenderers(level.get(), level->getDimension(added.getDimensionId()), &added);
    setLevel(std::move(level));
}

void KubrinClient::onLocalPlayerReady(Player& player) {
    GameSession* session = getSession();
    Level* level = getLevel();
    if (player.isLocalPlayer()) {
        // Positions shown to the player count from the level's origin.
        OffsetPosTranslator& translator = OffsetPosTranslator::instance();
        const TilePos origin = level != nullptr ? level->getLevelData().limitedWorldOrigin : TilePos(0, 0, 0);
        const bool unset = origin == LevelSettings::UNSET_POS;
        translator.x = unset ? 0.0f : -static_cast<float>(origin.x);
        translator.y = unset ? 0.0f : -static_cast<float>(origin.y);
        translator.z = unset ? 0.0f : -static_cast<float>(origin.z);
        // On a host this opens the game to logins while it is visible.
        Kubrin::onLocalPlayerReady(player);
        return;
    }
    if (session != nullptr && level != nullptr && !level->isClientSide()) {
        if (ServerNetworkHandler* server = session->getServerHandler()) {
            server->onPlayerJoined(player, player.owner);
        }
    }
}

bool KubrinClient::isServerVisible() const {
    return options == nullptr || options->serverVisible;
}

void KubrinClient::startMultiplayerDiscovery() {
    joinAllowed = true;
    AppPlatform* platform = getPlatform() != nullptr ? getPlatform() : AppPlatform::instance();
    const std::vector<std::string> addresses =
        platform != nullptr ? platform->getBroadcastAddresses() : std::vector<std::string>();
    if (!addresses.empty()) {
        getPeer().pingForHosts(getHostPort(), addresses);
    } else {
        (void)getPeer().pingForHosts(getHostPort());
    }
    setupClientGame(
        std::make_unique<LegacyClientNetworkHandler>(*this, getPeer(), getPacketSender(), getSoundPlayer()));
}

bool KubrinClient::joinMultiplayer(const std::string& address, int32_t port) {
    if (inputHandler != nullptr) {
        inputHandler->resetInputMappings();
    }
    lastInputTime = 0;
    GameSession* session = getSession();
    if (!joinAllowed || session == nullptr || session->getClientHandler() == nullptr) {
        return false;
    }
    joinAllowed = false;
    return getPeer().connect(address, port);
}

bool KubrinClient::joinMultiplayerViaNAT(const std::string& address, int32_t port,
                                         const std::string& hostId) {
    lastInputTime = 0;
    GameSession* session = getSession();
    // Without an allowed attempt nothing connects, and saying so lets the
    // caller show why.
    if (!joinAllowed || session == nullptr || session->getClientHandler() == nullptr) {
        return false;
    }
    joinAllowed = false;
    applyNatFacilitatorSetting();
    return getPeer().connectToNATServer(hostId, address + "|" + std::to_string(port));
}

void KubrinClient::joinInvitedGame() {
    GameSession* session = getSession();
    if (session == nullptr) {
        // The next tick continues.
        setupClientGame(std::make_unique<LegacyClientNetworkHandler>(*this, getPeer(), getPacketSender(),
                                                                     getSoundPlayer()));
        return;
    }
    if (session->getLevel() != nullptr) {
        // The invitation stays pending.
        leaveGame(true);
        return;
    }
    if (session->getClientHandler() == nullptr || invitationHandle.empty()) {
        return;
    }
    Social::MPGame game;
    game.extraText2 = invitationHandle;
    invitationHandle.clear();
    joinAllowed = false;
    if (multiplayerService == nullptr) {
        _onInvitationAnswer(false, game);
        return;
    }
    multiplayerService->joinGame(game, [this, game](bool success) { _onInvitationAnswer(success, game); });
}

void KubrinClient::_onInvitationAnswer(bool success, const Social::MPGame& game) {
    if (!success || game.hostAddress.empty() || game.port == 0) {
        showDisconnectionScreen("disconnectionScreen.noReason");
        return;
    }
    joinAllowed = true;
    if (!game.hostId.empty() && joinMultiplayerViaNAT(game.hostAddress, game.port, game.hostId) &&
        screenChooser != nullptr) {
        screenChooser->showProgressScreen(0, {});
    }
}

void KubrinClient::leaveGame(bool showStartMenu) {
    if (inputHandler != nullptr) {
        inputHandler->resetInputMappings();
    }
    // A world whose storage failed (a full disk) is left with why, not
    // silently.
    std::string failure;
    if (Level* level = getLevel(); level != nullptr && !level->isClientSide()) {
        if (const LevelStorage* storage = level->getLevelStorage();
            storage != nullptr && storage->isCorrupted()) {
            // The file by its name in the world's folder: the message stays short.
            std::string cause = storage->getState().message;
            if (const std::string folder = storage->getFullPath() + "/"; cause.starts_with(folder)) {
                cause.erase(0, folder.size());
            }
            failure = _worldFailureKey(level->getLevelData().levelName, "worldError.leftWorld", cause);
        }
    }
    _onLeaveLevel(showStartMenu && failure.empty());
    getPeer().disconnect();
    Kubrin::leaveGame(showStartMenu);
    setHosting(false);
    if (!failure.empty()) {
        showDisconnectionScreen(failure);
    }
}

void KubrinClient::_onLeaveLevel(bool showStartMenu) {
    if (levelRenderer != nullptr) {
        levelRenderer->setLevel(nullptr);
    }
    if (particleEngine != nullptr) {
        particleEngine->setLevel(nullptr);
    }
    if (gameRenderer != nullptr) {
        gameRenderer->level = nullptr;
    }
    cameraEntity = nullptr;
    localPlayer = nullptr;
    if (showStartMenu && screenChooser != nullptr) {
        screenChooser->showStartMenuScreen();
    }
    if (multiplayerService != nullptr) {
        multiplayerService->first = true;
    }
}

void KubrinClient::onSessionLevelGoing(Level& level) {
    periodicSaver->cancel();
    const bool playerOnIt = localPlayer != nullptr && localPlayer->level == &level;
    if (playerOnIt || (levelRenderer != nullptr && levelRenderer->getLevel() == &level)) {
        _setLevelOnRenderers(nullptr, nullptr, nullptr);
    }
    if (playerOnIt) {
        localPlayer = nullptr;
    }
}

void KubrinClient::_restartHosting() {
    Level* level = getLevel();
    if (getSession() == nullptr || level == nullptr) {
        return;
    }
    for (const std::unique_ptr<Player>& player : level->players) {
        if (player.get() != localPlayer) {
            player->remove();
        }
    }
    getPeer().resetHostRestart();
    if (gui != nullptr) {
        gui->addMessage("", "\u00a7eThis server has restarted!");
    }
    getPeer().disconnect();
    _hostPeer();
    _sayWhyNobodyCanJoin(gui.get(), getHostingProblem());
    if (localPlayer != nullptr) {
        onLocalPlayerReady(*localPlayer);
    }
}
