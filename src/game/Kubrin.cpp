/*
 * Runs the game from start to teardown: it fills the registries, opens or joins a game as a
 * session, and drives that session frame by frame. A frame handles network events first, then the
 * due ticks, then rendering and main-thread tasks. Hosting, joining and leaving each end the old
 * session before going on, and the level is announced through onSessionLevelGoing while it still
 * exists. A corrupted storage only raises leaveRequested, which the next tick acts on. The peer
 * and the packet sender live across sessions.
 */
#include "game/Kubrin.h"

#include "Core/Debug/Log.h"
#include "Core/Platform/AppPlatform.h"
#include "Core/Resources/TextureAtlas.h"
#include "Core/Threading/ThreadPriority.h"
#include "Core/Threading/WorkerPool.h"
#include "Core/Timing/Timing.h"
#include "RakNet/LoopbackPolicy.h"
#include "game/CommandRegistry.h"
#include "game/CreativeMode.h"
#include "game/GameSession.h"
#include "game/NullSoundPlayer.h"
#include "game/SurvivalMode.h"
#include "game/Vibration.h"
#include "network/ClientNetworkHandler.h"
#include "network/RakNetInstance.h"
#include "network/RakNetPacketSender.h"
#include "network/ServerNetworkHandler.h"
#include "world/effect/MobEffect.h"
#include "world/entity/player/Player.h"
#include "world/item/Item.h"
#include "world/item/alchemy/BrewingTable.h"
#include "world/item/alchemy/Potion.h"
#include "world/item/crafting/FurnaceRecipes.h"
#include "world/item/crafting/Recipes.h"
#include "world/item/enchanting/Enchant.h"
#include "world/level/LevelSettings.h"
#include "world/level/ServerLevel.h"
#include "world/level/biome/Biome.h"
#include "world/level/material/Material.h"
#include "world/level/storage/ExternalFileLevelStorageSource.h"
#include "world/level/storage/LevelData.h"
#include "world/level/storage/LevelStorage.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/entity/TileEntity.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// The worker roles that suspension pauses: streaming, the main thread and
// usage reports. The input-output worker goes on.
constexpr std::array<WorkerRole, 3> kSuspendedRoles{WorkerRole::Streaming, WorkerRole::MainThread,
                                                    WorkerRole::UsageReports};

// A numeric cores argument wins over the detected count; one that is not a number is ignored.
int32_t _workerCount(const App& app) {
    const ArgumentToken* cores = app.findArgument("cores");
    if (cores != nullptr && cores->isNumber != 0) {
        return cores->value;
    }
    // The cores this process may use, which a container or `taskset` may
    // make fewer than the machine's.
    return allowedCoreCount();
}

// Whether the host name is a loopback address (127.0.0.0/8).
bool _namesLoopback(const std::string& host) {
    // The first address byte decides: 0x7F000001 shifted right by 24 leaves 127. A name that does
    // not resolve counts as not loopback.
    uint32_t address = 0;
    return RakNet::LoopbackPolicy::resolve(host.c_str(), address) && (address >> 24) == 127;
}

} // namespace

// The timer is given the member clock and not the parameter, which may be null and is then
// replaced by Timing::getTimeS. The sender keeps to the peer made just before it, so the peer has
// to come first.
Kubrin::Kubrin(int argc, const char* const* argv, Timer::Clock clock)
    : App(argc, argv), clock(clock != nullptr ? clock : &Timing::getTimeS),
      timer(kTicksPerSecond, this->clock) {
    peer = std::make_unique<RakNetInstance>();
    packetSender = std::make_unique<RakNetPacketSender>(*peer);
    WorkerPool::init(_workerCount(*this));
}

// The session's destructor may still call the packet sender to take its observer out, so it has to
// run while the sender exists.
Kubrin::~Kubrin() {
    session.reset();
}

void Kubrin::onAppSuspended() {
    WorkerPool* pool = WorkerPool::instance();
    if (pool == nullptr) {
        return;
    }
    for (const WorkerRole role : kSuspendedRoles) {
        for (BackgroundWorker* worker : pool->getWorkers(role)) {
            // Returns at once for the main-thread worker: its tasks only run
            // inside update.
            worker->pause();
        }
    }
}

void Kubrin::onAppResumed() {
    WorkerPool* pool = WorkerPool::instance();
    if (pool == nullptr) {
        return;
    }
    for (const WorkerRole role : kSuspendedRoles) {
        for (BackgroundWorker* worker : pool->getWorkers(role)) {
            worker->resume();
        }
    }
}

void Kubrin::init() {
    AppPlatform* platform = getPlatform() != nullptr ? getPlatform() : AppPlatform::instance();
    storageRoot = platform != nullptr ? platform->getStoragePath() : std::string();
    // The packaged atlas metadata, read as the client reads it.
    auto terrain = std::make_shared<TextureAtlas>("images/terrain.meta", 0);
    auto items = std::make_shared<TextureAtlas>("images/items.meta", 1);
    // Load results are dropped: a missing or unreadable metadata file does not stop the start.
    // Without a platform neither file is read and the storage root is empty.
    if (platform != nullptr) {
        (void)terrain->loadMetaFile(*platform);
        (void)items->loadMetaFile(*platform);
    }
    Tile::setTextureAtlas(terrain);
    Item::setTextureAtlas(items);
    levelStorageSource = std::make_unique<ExternalFileLevelStorageSource>(storageRoot);
    _initStaticRegistries("Dedicated Server");
}

void Kubrin::_initStaticRegistries(const std::string& name) {
    playerName = std::make_unique<std::string>(name);
    lastFrameTime = clock();
    // The registries are shared by the whole process, so a second call sets only the name and the
    // frame time. Materials come before tiles because tiles refer to them.
    static bool filled = false;
    if (filled) {
        return;
    }
    filled = true;
    Material::initMaterials();
    Tile::initTiles();
    MobEffect::initEffects();
    Potion::initPotions();
    Item::initItems();
    Biome::initBiomes();
    TileEntity::initTileEntities();
    BrewingTable::init();
    Enchant::initEnchants();
}

void Kubrin::setLevelStorageSource(std::unique_ptr<LevelStorageSource> source) {
    levelStorageSource = std::move(source);
}

std::string Kubrin::getPlayerName() const {
    return playerName != nullptr ? *playerName : std::string("wrong_name!");
}

Level* Kubrin::getLevel() const {
    return session != nullptr ? session->getLevel() : nullptr;
}

void Kubrin::update() {
    beginFrame();
    timer.advanceTime();
    _frame(timer.ticks);
}

// The caller chooses the number of ticks and the timer is not advanced, whereas update takes the
// number from the clock.
void Kubrin::runFrame(int32_t ticks) {
    beginFrame();
    _frame(ticks);
}

void Kubrin::_frame(int32_t ticks) {
    // Network events are handled before the ticks, so that the ticks already work with what has
    // arrived. This also happens in a frame with no ticks due.
    if (session != nullptr) {
        if (NetEventCallback* handler = session->getActiveHandler()) {
            handler->onFrame();
            peer->runEvents(*handler);
        }
    }
    // For 3 ticks the calls are (0, 2), (1, 2) and (2, 2), so a tick can tell whether it is the
    // last of its frame.
    for (int32_t i = 0; i < ticks; ++i) {
        tick(i, ticks - 1);
    }
    const double now = clock();
    frameDelta = now - lastFrameTime;
    lastFrameTime = now;
    renderFrame(timer);
    if (WorkerPool* pool = WorkerPool::instance()) {
        pool->processMainThread();
    }
    endFrame();
    if (Level* level = getLevel()) {
        // The game is not left here but at the start of the next tick, before that tick touches
        // the session. A frame with 0 ticks puts the leaving off further.
        if (const LevelStorage* storage = level->getLevelStorage();
            storage != nullptr && storage->isCorrupted()) {
            leaveRequested = true;
        }
    }
}

void Kubrin::tick(int32_t tickIndex, int32_t lastTickIndex) {
    (void)tickIndex;
    (void)lastTickIndex;
    if (leaveRequested) {
        leaveRequested = false;
        leaveGame(false);
    }
    if (session == nullptr) {
        return;
    }
    if (GameMode* mode = session->getGameMode()) {
        mode->tick();
    }
    if (Level* level = session->getLevel()) {
        level->tick();
        level->updateLights();
    }
}

// The session goes first, while the storage source and the worker pool are still there for its
// level; the pool is shut down last.
void Kubrin::teardown() {
    _clearGameSession();
    Recipes::teardown();
    FurnaceRecipes::teardown();
    playerName.reset();
    levelStorageSource.reset();
    WorkerPool::shutdown();
}

// The level argument is assigned only on success; after any failure it is as the caller passed it.
// The storage state is read before the storage moves into the new level, and its repairs are
// passed on even if the first save fails.
LevelStorageResult Kubrin::createLevel(const std::string& worldId, const std::string& worldName,
                                       const LevelSettings& settings, std::unique_ptr<Level>& level) {
    std::unique_ptr<LevelStorage> storage =
        levelStorageSource != nullptr ? levelStorageSource->createLevelStorage(worldId) : nullptr;
    if (storage == nullptr) {
        return {LevelStorageState::Unknown, "", ""};
    }
    LevelStorageResult status = storage->getState();
    if (status.state != LevelStorageState::Ok) {
        return status;
    }
    auto made = std::make_unique<ServerLevel>(getSoundPlayer(), std::move(storage), worldName, settings);
    // Marked before the first save below, so that the mark is part of the saved level data.
    if (made->getLevelData().gameType == 1) {
        made->getLevelData().hasBeenLoadedInCreative = true;
    }
    // A world whose first save fails is not handed out as ready.
    if (const StorageStatus saved = made->saveGameData(); !saved.isOk()) {
        return {saved.toState(), saved.withContext("its first save failed").message(), status.repairs};
    }
    level = std::move(made);
    return status;
}

void Kubrin::hostGame(std::unique_ptr<Level> level, std::unique_ptr<GameMode> gameMode) {
    hosting = true;
    _clearGameSession();
    peer->disconnect();
    // A failed start leaves a game that is served locally.
    _hostPeer();
    std::unique_ptr<ClientNetworkHandler> observer = createLocalPacketObserver();
    // The handler takes the addresses of level and mode before both move into the session. Moving
    // a unique_ptr leaves the object where it is, so the addresses stay good. The level must not
    // be null here.
    auto serverHandler = std::make_unique<ServerNetworkHandler>(*this, *level, gameMode.get(), *peer,
                                                                *packetSender, *this, getLocalPlayer());
    setGameMode(level->getLevelData().gameType);
    session = std::make_unique<GameSession>(std::move(serverHandler), *packetSender, std::move(observer),
                                            std::move(level), std::move(gameMode));
    commandRegistry = std::make_unique<CommandRegistry>();
    onSessionMapChanged(*commandRegistry);
}

void Kubrin::setupClientGame(std::unique_ptr<NetEventCallback> clientHandler) {
    if (session != nullptr && session->getLevel() != nullptr) {
        onSessionLevelGoing(*session->getLevel());
    }
    // Assigning alone would build the new session before deleting the old one. The reset makes the
    // old one go first, with its observer taken out of the shared sender.
    session.reset();
    session = std::make_unique<GameSession>(std::move(clientHandler), *packetSender);
}

void Kubrin::setLevel(std::unique_ptr<Level> level) {
    // Without a session the passed level is deleted on return, since this function owns it.
    if (session == nullptr) {
        return;
    }
    session->setLevel(std::move(level));
    commandRegistry = std::make_unique<CommandRegistry>();
    onSessionMapChanged(*commandRegistry);
}

void Kubrin::_hostPeer() {
    applyNatFacilitatorSetting();
    // The result says whether the facilitator was asked, not whether others
    // can join.
    const int32_t gamePort = getHostPort();
    (void)peer->host(getPlayerName(), gamePort, kMaxHostedPlayers);
    const std::string port = "the game port " + std::to_string(gamePort) + " (UDP)";
    // The startup result, not the return value of host, decides the message. An empty
    // hostingProblem means the port is open; on failure the game goes on locally and the text
    // names the port.
    switch (peer->getHostStartup()) {
    case RakNet::RAKNET_STARTED: hostingProblem.clear(); break;
    case RakNet::SOCKET_PORT_ALREADY_IN_USE: hostingProblem = port + " is in use by another program"; break;
    default: hostingProblem = port + " could not be opened"; break;
    }
}

int32_t Kubrin::getHostPort() const {
    // Zero counts as a chosen port, and only a negative value falls through to the platform's
    // setting. Without a platform the default applies.
    if (hostPort >= 0) {
        return hostPort;
    }
    const AppPlatform* platform = getPlatform() != nullptr ? getPlatform() : AppPlatform::instance();
    return platform != nullptr ? gamePortFrom(platform->getGamePort()) : kHostPort;
}

int32_t Kubrin::gamePortFrom(const std::string& setting) {
    if (setting.empty()) {
        return kHostPort;
    }
    int32_t port = 0;
    // The limit of five characters keeps std::stoi within range, as the largest possible value is
    // 99999. So "00080" gives 80 and "0" gives 0, while "70000" passes the digit test but fails
    // the 65535 limit, and "-1" fails on its sign. Bad settings are logged and replaced by the
    // default; an empty one is replaced without a log line.
    const bool digits = setting.size() <= 5 && std::all_of(setting.begin(), setting.end(),
                                                           [](char c) { return c >= '0' && c <= '9'; });
    if (digits) {
        port = std::stoi(setting);
    }
    if (!digits || port > 65535) {
        Log::write("the game port \"" + setting + "\" is no port 0..65535; games use " +
                       std::to_string(kHostPort),
                   "network");
        return kHostPort;
    }
    return port;
}

void Kubrin::applyNatFacilitatorSetting() {
    // The facilitator belongs to RakNetInstance alone, so a peer of another class is left as it
    // is.
    auto* instance = dynamic_cast<RakNetInstance*>(peer.get());
    AppPlatform* platform = getPlatform() != nullptr ? getPlatform() : AppPlatform::instance();
    if (instance == nullptr) {
        return;
    }
    const std::string setting = platform != nullptr ? platform->getNatFacilitator() : std::string();
    std::string host;
    uint16_t port = RakNetInstance::kNatFacilitatorPort;
    if (!setting.empty() && !RakNetInstance::parseNatFacilitator(setting, host, port)) {
        Log::write("the punch-through facilitator \"" + setting +
                       "\" is not host or host:port; punch-through is off",
                   "network");
    } else if (!host.empty() && RakNet::LoopbackPolicy::isLoopbackOnly() && !_namesLoopback(host)) {
        Log::write("the punch-through facilitator " + host +
                       " is not a loopback address: KUBRIN_LOOPBACK_ONLY turns punch-through off",
                   "network");
        host.clear();
    }
    // Reached with an empty setting as well, so a facilitator from an earlier call does not stay
    // in force. An empty host stands for no punch-through.
    instance->setNatFacilitator(host, port);
}

void Kubrin::leaveGame(bool flag) {
    (void)flag;
    // The connection is closed before the session goes, so its handlers still exist while the peer
    // disconnects.
    peer->disconnect();
    _clearGameSession();
    hosting = false;
    hostingProblem.clear();
}

void Kubrin::_clearGameSession() {
    // The hook gets the level by reference and must run before the reset deletes it. A joined game
    // whose world has not arrived has no level, and the hook is skipped.
    if (session != nullptr && session->getLevel() != nullptr) {
        onSessionLevelGoing(*session->getLevel());
    }
    session.reset();
    commandRegistry.reset();
}

std::unique_ptr<GameMode> Kubrin::_createGameMode(int32_t gameType, Level* level) {
    SoundPlayer& sounds = getSoundPlayer();
    Vibration& vibration = getVibration();
    std::unique_ptr<GameMode> mode;
    // Only 1 makes a CreativeMode; any other value makes a SurvivalMode.
    if (gameType == 1) {
        mode = std::make_unique<CreativeMode>(*packetSender, level, sounds, vibration);
    } else {
        mode = std::make_unique<SurvivalMode>(*packetSender, level, sounds, vibration);
    }
    // The mode's rules read the game type from the player, so changing the mode object alone would
    // not change how the player breaks or uses things.
    if (Player* player = getLocalPlayer()) {
        player->setPlayerGameType(gameType);
    }
    return mode;
}

void Kubrin::setGameMode(int32_t gameType) {
    if (session == nullptr) {
        return;
    }
    session->setGameMode(_createGameMode(gameType, session->getLevel()));
    // The handler holds a plain pointer to the mode that setGameMode has just deleted, so it must
    // be given the new one before it is used again.
    if (ServerNetworkHandler* handler = session->getServerHandler()) {
        handler->gameMode = session->getGameMode();
    }
}

void Kubrin::onLocalPlayerReady(Player& player) {
    if (session == nullptr) {
        return;
    }
    NetEventCallback* handler = session->getServerHandler();
    if (handler == nullptr) {
        handler = session->getClientHandler();
    }
    if (handler != nullptr) {
        handler->onPlayerReady(player);
    }
    // The host's own player is in: the game takes logins while it is
    // visible.
    ServerNetworkHandler* server = session->getServerHandler();
    const Level* level = session->getLevel();
    // Logins open only after the handler has been told that the host's player is ready. A missing
    // level counts as hosted, while a client level never opens or closes logins.
    if (player.isLocalPlayer() && server != nullptr && (level == nullptr || !level->isClientSide())) {
        if (isServerVisible()) {
            server->allowIncomingConnections(getPlayerName());
        } else {
            server->disallowIncomingConnections();
        }
    }
}

std::unique_ptr<ClientNetworkHandler> Kubrin::createLocalPacketObserver() {
    // With no observer, GameSession adds nothing to the sender and has nothing to take out later.
    return nullptr;
}

Vibration& Kubrin::getVibration() {
    // Game modes keep a pointer to this object without owning it, so it is static and outlives
    // them.
    static NullVibration vibration;
    return vibration;
}

SoundPlayer& Kubrin::getSoundPlayer() {
    static NullSoundPlayer sounds;
    return sounds;
}

std::unique_ptr<SkinInfoData> Kubrin::createSkinInfoData(uint8_t value) {
    return std::make_unique<ServerSkinInfoData>(value);
}
