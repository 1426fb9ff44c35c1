#include "linux/HeadlessHost.h"

#include "Core/Platform/AppPlatform.h"
#include "Core/Resources/TextureAtlas.h"
#include "Core/Threading/WorkerPool.h"
#include "Core/Timing/Timing.h"
#include "util/Random.h"
#include "world/effect/MobEffect.h"
#include "world/level/ServerLevel.h"
#include "world/level/SoundPlayer.h"
#include "world/level/biome/Biome.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/material/Material.h"
#include "world/level/storage/ExternalFileLevelStorageSource.h"
#include "world/level/storage/LevelStorage.h"
#include "world/level/storage/WorldSummary.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/entity/TileEntity.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr float kTicksPerSecond = 20.0f;

class SilentSoundPlayer : public SoundPlayer {
public:
    void play(const std::string&, float, float, float, float, float) override {}
};

void _initRegistries(const AppPlatform& platform) {
    if (Tile::tiles[1] != nullptr) {
        return;
    }
    Material::initMaterials();
    auto atlas = std::make_shared<TextureAtlas>("images/terrain.meta", 0);
    if (atlas->loadMetaFile(platform)) {
        Tile::setTextureAtlas(atlas);
    }
    Tile::initTiles();
    MobEffect::initEffects();
    Biome::initBiomes();
    TileEntity::initTileEntities();
}

} // namespace

HeadlessHost::HeadlessHost(AppPlatform& platform, Options options)
    : platform(&platform), options(std::move(options)), sounds(std::make_unique<SilentSoundPlayer>()),
      timer(kTicksPerSecond) {
    _initRegistries(platform);
    const int32_t workers = this->options.workerCount > 0
                                ? this->options.workerCount
                                : static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
    WorkerPool::init(workers);
    storageSource = std::make_unique<ExternalFileLevelStorageSource>(platform.getStoragePath());
}

HeadlessHost::~HeadlessHost() {
    if (level != nullptr) {
        save();
        level.reset();
    }
    WorkerPool::shutdown();
}

std::string HeadlessHost::folderNameFor(const std::string& worldName) {
    std::string id;
    for (const char c : worldName) {
        const bool plain = std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_';
        id += plain ? c : '_';
    }
    if (std::all_of(id.begin(), id.end(), [](char c) { return c == '_'; })) {
        return "World";
    }
    return id;
}

std::string HeadlessHost::_findOrMakeWorldId() {
    std::vector<WorldSummary> worlds;
    storageSource->getLevelList(worlds);
    for (const WorldSummary& summary : worlds) {
        if (summary.name == options.worldName) {
            return summary.id;
        }
    }
    // A new world gets a folder of its own, never one that holds another.
    const std::string base = folderNameFor(options.worldName);
    std::string id = base;
    for (int32_t n = 2; std::filesystem::exists(storageSource->getBasePath() + "/" + id); ++n) {
        id = base + "-" + std::to_string(n);
    }
    return id;
}

bool HeadlessHost::open(std::string& error) {
    worldId = _findOrMakeWorldId();
    std::unique_ptr<LevelStorage> storage = storageSource->createLevelStorage(worldId);
    const LevelStorageResult state = storage->getState();
    if (state.state != LevelStorageState::Ok) {
        error = std::string(getLevelStorageErrorKey(state.state)) + ": " + state.message;
        return false;
    }
    LevelSettings settings;
    Random seeds(static_cast<uint32_t>(Timing::getTimeS() * 1000.0));
    settings.seed = static_cast<int32_t>(seeds._genRandInt32());
    settings.gameType = 0;
    settings.generator = GeneratorType::Infinite;
    level = std::make_unique<ServerLevel>(*sounds, std::move(storage), options.worldName, settings);
    level->saveGameData();
    level->createDimension(0);
    lastChunkSave = Timing::getTimeS();
    timer = Timer(kTicksPerSecond);
    return true;
}

void HeadlessHost::_tick() {
    level->tick();
    level->updateLights();
}

void HeadlessHost::frame() {
    if (level == nullptr) {
        return;
    }
    timer.advanceTime();
    for (int32_t i = 0; i < timer.ticks; ++i) {
        _tick();
    }
    WorkerPool::instance()->processMainThread();
    if (Timing::getTimeS() - lastChunkSave >= options.chunkSaveIntervalS) {
        level->saveAllDirtyChunks();
        lastChunkSave = Timing::getTimeS();
    }
}

void HeadlessHost::run(const std::atomic<bool>& stop) {
    while (!stop.load()) {
        frame();
        // Until the next tick is due; a signal cuts the wait short.
        const double wait = (1.0 - timer.alpha) / kTicksPerSecond;
        std::this_thread::sleep_for(std::chrono::duration<double>(std::clamp(wait, 0.001, 0.05)));
    }
}

void HeadlessHost::tickNow(int32_t count) {
    for (int32_t i = 0; i < count && level != nullptr; ++i) {
        _tick();
        WorkerPool::instance()->processMainThread();
    }
}

void HeadlessHost::save() {
    if (level == nullptr) {
        return;
    }
    level->saveGameData();
    level->saveAllDirtyChunks();
    lastChunkSave = Timing::getTimeS();
}
