#include "linux/HeadlessHost.h"

#include "Core/Platform/AppPlatform.h"
#include "Core/Resources/TextureAtlas.h"
#include "Core/Threading/WorkerPool.h"
#include "Core/Timing/Timing.h"
#include "world/effect/MobEffect.h"
#include "world/level/ServerLevel.h"
#include "world/level/SoundPlayer.h"
#include "world/level/biome/Biome.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/material/Material.h"
#include "world/level/storage/ExternalFileLevelStorageSource.h"
#include "world/level/storage/LevelData.h"
#include "world/level/storage/LevelStorage.h"
#include "world/level/tile/Tile.h"
#include "world/level/tile/entity/TileEntity.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <exception>
#include <filesystem>
#include <ostream>
#include <random>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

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

// Why the folder at path is not there to be used: the error, or a file
// standing where a folder should.
std::string _folderProblem(const fs::path& path, const std::error_code& error) {
    std::error_code ignored;
    for (fs::path prefix = path; !prefix.empty() && prefix != prefix.parent_path();
         prefix = prefix.parent_path()) {
        if (fs::exists(prefix, ignored) && !fs::is_directory(prefix, ignored)) {
            return prefix.string() + " is a file, not a folder";
        }
    }
    return error ? error.message() : "it is not a folder";
}

// Whether the database folder holds tables: chunks or records saved for good.
bool _holdsTables(const fs::path& db) {
    std::error_code error;
    for (fs::directory_iterator it(db, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.ends_with(".ldb") || name.ends_with(".sst")) {
            return true;
        }
    }
    return false;
}

// A world whose making was cut short: its folder holds nothing but what the
// first steps of making one leave.
bool _isUnfinishedWorld(const fs::path& folder) {
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        const bool db = name == "db" && it->is_directory(error) && !_holdsTables(it->path());
        if (!db && name != "levelname.txt" && name != "level.dat_new") {
            return false;
        }
    }
    return !error;
}

} // namespace

HeadlessHost::HeadlessHost(AppPlatform& platform, Options options)
    : platform(&platform), options(std::move(options)), sounds(std::make_unique<SilentSoundPlayer>()),
      timer(kTicksPerSecond) {
    _initRegistries(platform);
    int32_t workers = this->options.workerCount;
    if (workers <= 0) {
        workers = static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
    }
    WorkerPool::init(std::min(workers, kMaxWorkers));
    storageSource = std::make_unique<ExternalFileLevelStorageSource>(platform.getStoragePath());
}

HeadlessHost::~HeadlessHost() {
    (void)close();
    WorkerPool::shutdown();
}

void HeadlessHost::_say(const std::string& line) const {
    if (options.out != nullptr) {
        *options.out << line << '\n' << std::flush;
    }
}

void HeadlessHost::_warn(const std::string& line) const {
    if (options.err != nullptr) {
        *options.err << line << '\n' << std::flush;
    }
}

std::string HeadlessHost::folderNameFor(const std::string& worldName) {
    std::string id;
    for (const char c : worldName) {
        if (id.size() == kMaxFolderNameBytes) {
            break;
        }
        const bool plain = std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_';
        id += plain ? c : '_';
    }
    if (std::all_of(id.begin(), id.end(), [](char c) { return c == '_'; })) {
        return "World";
    }
    return id;
}

int32_t HeadlessHost::chooseSeed() {
    uint64_t bits = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    try {
        std::random_device device;
        bits ^= static_cast<uint64_t>(device()) << 32 | device();
    } catch (const std::exception&) {
        // No entropy source: the clock alone.
    }
    // The finaliser of splitmix64, so that close clock readings part.
    bits ^= bits >> 30;
    bits *= 0xbf58476d1ce4e5b9ull;
    bits ^= bits >> 27;
    bits *= 0x94d049bb133111ebull;
    bits ^= bits >> 31;
    return static_cast<int32_t>(static_cast<uint32_t>(bits));
}

std::string HeadlessHost::getWorldFolder() const {
    return worldId.empty() ? std::string() : storageSource->getBasePath() + "/" + worldId;
}

bool HeadlessHost::_findWorld(std::string& error) {
    const fs::path base = storageSource->getBasePath();
    const std::string& name = options.worldName;
    std::error_code failure;
    fs::create_directories(base, failure);
    if (!fs::is_directory(base, failure)) {
        error = "cannot make the worlds folder " + base.string() + ": " + _folderProblem(base, failure);
        return false;
    }

    // By name.
    const std::string preferred = folderNameFor(name);
    std::vector<std::string> ids;
    size_t entries = 0;
    for (fs::directory_iterator it(base, failure), end; !failure && it != end; it.increment(failure)) {
        std::error_code ignored;
        ++entries;
        if (it->is_directory(ignored)) {
            ids.push_back(it->path().filename().string());
        }
    }
    if (failure) {
        error = "cannot list the worlds folder " + base.string() + ": " + failure.message();
        return false;
    }
    std::sort(ids.begin(), ids.end());
    for (const std::string& id : ids) {
        LevelData data;
        if (LevelStorage::_readLevelDat((base / id).string(), data).isOk() && data.levelName == name &&
            (worldId.empty() || id == preferred)) {
            worldId = id;
        }
    }
    if (!worldId.empty()) {
        created = false;
        return true;
    }

    // By folder: one of the first entries + 1 names is free.
    for (size_t n = 1; n <= entries + 1; ++n) {
        const std::string id = n == 1 ? preferred : preferred + "-" + std::to_string(n);
        const fs::path folder = base / id;
        std::error_code statError;
        const fs::file_status status = fs::symlink_status(folder, statError);
        if (!fs::exists(status)) {
            if (statError && statError != std::errc::no_such_file_or_directory) {
                error = "cannot use the folder " + folder.string() + ": " + statError.message();
                return false;
            }
            worldId = id;
            created = true;
            return true;
        }
        if (!fs::is_directory(status)) {
            continue;
        }
        LevelData data;
        const StorageStatus read = LevelStorage::_readLevelDat(folder.string(), data);
        if (read.isOk()) {
            continue; // another world's
        }
        if (!read.isReadable()) {
            error =
                "the world in " + folder.string() + " is damaged, and was left as it is: " + read.message();
            return false;
        }
        if (_isUnfinishedWorld(folder)) {
            worldId = id;
            created = true;
            return true;
        }
        if (_holdsTables(folder / "db")) {
            error = "the world in " + folder.string() +
                    " is damaged, and was left as it is: its database holds data, but level.dat and "
                    "level.dat_old are missing";
            return false;
        }
        // Other files, no world.
    }
    error = "no free folder for a new world named \"" + name + "\" in " + base.string();
    return false;
}

bool HeadlessHost::open(std::string& error) {
    if (level != nullptr) {
        return true;
    }
    worldId.clear();
    if (!_findWorld(error)) {
        worldId.clear();
        return false;
    }
    const std::string folder = getWorldFolder();
    std::unique_ptr<LevelStorage> storage = storageSource->createLevelStorage(worldId);
    const LevelStorageResult state = storage->getState();
    if (state.state != LevelStorageState::Ok) {
        if (state.message.find("held by another open") != std::string::npos) {
            error = "the world in " + folder + " is open in another process: " + state.message;
        } else if (state.state == LevelStorageState::Corrupted) {
            error = "the world in " + folder + " is damaged, and was left as it is: " + state.message;
        } else {
            error = "cannot open the world in " + folder + ": " + state.message;
        }
        worldId.clear();
        return false;
    }
    if (!state.repairs.empty()) {
        _warn("The world's database in " + folder + " was damaged and has been repaired (" + state.repairs +
              "). Whatever could not be recovered is lost.");
    }
    LevelSettings settings;
    settings.seed = chooseSeed();
    settings.gameType = 0;
    settings.generator = GeneratorType::Infinite;
    level = std::make_unique<ServerLevel>(*sounds, std::move(storage), options.worldName, settings);
    if (const StorageStatus saved = level->saveGameData(); !saved.isOk()) {
        error = "cannot save the world in " + folder + ": " + saved.message();
        level.reset();
        worldId.clear();
        return false;
    }
    level->createDimension(0);
    lastSave = Timing::getTimeS();
    timer = Timer(kTicksPerSecond);
    _say(std::string(created ? "Created the new world \"" : "Opened the world \"") + options.worldName +
         "\" in " + folder + " (seed " + std::to_string(level->getLevelData().seed) + ").");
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
    if (Timing::getTimeS() - lastSave >= options.saveIntervalS) {
        (void)save();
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

StorageStatus HeadlessHost::save() {
    if (level == nullptr) {
        return StorageStatus::ok();
    }
    StorageStatus saved = level->saveToDisk();
    lastSave = Timing::getTimeS();
    if (saved.isOk()) {
        _say("Saved \"" + options.worldName + "\" (tick " +
             std::to_string(level->getLevelData().currentTick) + ").");
    } else {
        _warn("Could not save \"" + options.worldName + "\": " + saved.message());
    }
    return saved;
}

StorageStatus HeadlessHost::close() {
    if (level == nullptr) {
        return StorageStatus::ok();
    }
    StorageStatus saved = save();
    level.reset();
    return saved;
}
