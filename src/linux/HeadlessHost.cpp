#include "linux/HeadlessHost.h"

#include "Core/Platform/AppPlatform.h"
#include "Core/Timing/Timing.h"
#include "game/GameMode.h"
#include "game/GameSession.h"
#include "game/Kubrin.h"
#include "linux/HostCommandLine.h"
#include "network/ServerNetworkHandler.h"
#include "util/Timer.h"
#include "world/level/Level.h"
#include "world/level/LevelSettings.h"
#include "world/level/ServerLevel.h"
#include "world/level/dimension/Dimension.h"
#include "world/level/storage/DBStorage.h"
#include "world/level/storage/LevelData.h"
#include "world/level/storage/LevelStorage.h"
#include "world/level/storage/LevelStorageSource.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <random>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The game object's command line: the program and, when a count is given,
// "cores N".
std::unique_ptr<Kubrin> _makeGame(int32_t workerCount) {
    const std::string cores = std::to_string(std::min(workerCount, HeadlessHost::kMaxWorkers));
    std::vector<const char*> argv{"kubrin"};
    if (workerCount > 0) {
        argv.push_back("cores");
        argv.push_back(cores.c_str());
    }
    return std::make_unique<Kubrin>(static_cast<int>(argv.size()), argv.data());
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

// Whether the database folder holds records: a table, or a log that is not
// empty (records written since the last table, or by a world that never
// made one).
bool _holdsRecords(const fs::path& db) {
    std::error_code error;
    for (fs::directory_iterator it(db, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // A log whose size cannot be read counts: it may hold records.
        std::error_code sized;
        if (name.ends_with(".ldb") || name.ends_with(".sst") ||
            (name.ends_with(".log") && fs::file_size(it->path(), sized) > 0)) {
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
        const bool db = name == "db" && it->is_directory(error) && !_holdsRecords(it->path());
        if (!db && name != "levelname.txt" && name != "level.dat_new") {
            return false;
        }
    }
    return !error;
}

// The world's name as the files beside level.dat hold it: levelname.txt,
// else the name in level.dat_old; empty when neither says.
std::string _nameKeptBeside(const fs::path& folder) {
    std::ifstream in(folder / "levelname.txt", std::ios::binary);
    std::string text;
    if (in && std::getline(in, text, '\0') && !text.empty()) {
        return text;
    }
    const fs::path old = folder / "level.dat_old";
    std::ifstream file(old, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    LevelData data;
    return LevelStorage::_decodeLevelDat(bytes, data) ? data.levelName : std::string();
}

} // namespace

HeadlessHost::HeadlessHost(AppPlatform& platform, Options options)
    : platform(&platform), options(std::move(options)), platformHolder{&platform},
      game(_makeGame(this->options.workerCount)),
      saver(this->options.saveIntervalS, this->options.saveSliceS) {
    game->setPlatformHolder(&platformHolder);
    if (this->options.port >= 0) {
        game->setHostPort(this->options.port);
    }
    game->init();
    platform.addListener(*game, 0.0f);
    game->setInitialised(true);
}

HeadlessHost::~HeadlessHost() {
    (void)close();
    game->teardown();
}

// Lines hold names, which may hold control characters: they never reach
// the terminal raw.
void HeadlessHost::_say(const std::string& line) const {
    if (options.out != nullptr) {
        *options.out << HostCommandLine::printable(line) << '\n' << std::flush;
    }
}

void HeadlessHost::_warn(const std::string& line) const {
    if (options.err != nullptr) {
        *options.err << HostCommandLine::printable(line) << '\n' << std::flush;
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
    return worldId.empty() ? std::string() : game->getLevelStorageSource()->getBasePath() + "/" + worldId;
}

ServerLevel* HeadlessHost::getLevel() const {
    // The game's level is the ServerLevel that open had it make.
    return hosting ? static_cast<ServerLevel*>(game->getLevel()) : nullptr;
}

bool HeadlessHost::_findWorld(std::string& error) {
    const fs::path base = game->getLevelStorageSource()->getBasePath();
    const std::string& name = options.worldName;
    std::error_code failure;
    fs::create_directories(base, failure);
    // Asked apart, so that the making's own error is the one told.
    if (std::error_code asked; !fs::is_directory(base, asked)) {
        error = "cannot make the worlds folder " + base.string() + ": " +
                _folderProblem(base, failure ? failure : asked);
        return false;
    }
    failure.clear();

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
            // Another world's, unless the name in its level.dat is damaged:
            // the name kept beside it, or the save before, is this one.
            if (const std::string kept = _nameKeptBeside(folder); kept == name) {
                error = "the world in " + folder.string() +
                        " is damaged, and was left as it is: its level.dat "
                        "names it \"" +
                        data.levelName + "\", but " + kept + " is the name it was saved under";
                return false;
            }
            continue;
        }
        if (!read.isReadable()) {
            // A file that cannot be read (a permission, a failing disk) says
            // nothing of what it holds.
            error = "the world in " + folder.string() +
                    (read.isIoError() ? " cannot be read, and was left as it is: "
                                      : " is damaged, and was left as it is: ") +
                    read.message();
            return false;
        }
        if (_isUnfinishedWorld(folder)) {
            worldId = id;
            created = true;
            return true;
        }
        if (_holdsRecords(folder / "db")) {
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
    if (hosting) {
        return true;
    }
    worldId.clear();
    left = StorageStatus::ok();
    damage.clear();
    lost.clear();
    if (!_findWorld(error)) {
        worldId.clear();
        return false;
    }
    const std::string folder = getWorldFolder();
    LevelSettings settings;
    settings.seed = options.seed ? *options.seed : chooseSeed();
    settings.gameType = options.gameType;
    settings.generator = options.generator;
    std::unique_ptr<Level> level;
    const LevelStorageResult state = game->createLevel(worldId, options.worldName, settings, level);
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
        _warn("The world in " + folder + " was found damaged (" + state.repairs + ").");
        // Told: the report is not told again.
        DBStorage::clearRepairReport(folder);
        lost = state.repairs;
    }
    level->createDimension(0);
    std::unique_ptr<GameMode> mode = game->_createGameMode(level->getLevelData().gameType, level.get());
    game->hostGame(std::move(level), std::move(mode));
    if (const std::string problem = game->getHostingProblem(); !problem.empty()) {
        error = "cannot host \"" + options.worldName + "\": " + problem;
        game->leaveGame(false);
        worldId.clear();
        return false;
    }
    // No player of its own: the game takes logins at once.
    if (GameSession* session = game->getSession();
        session != nullptr && session->getServerHandler() != nullptr) {
        session->getServerHandler()->allowIncomingConnections(game->getPlayerName());
    }
    hosting = true;
    saver.restart();
    _say(std::string(created ? "Created the new world \"" : "Opened the world \"") + options.worldName +
         "\" in " + folder + " (seed " + std::to_string(getLevel()->getLevelData().seed) + ").");
    return true;
}

void HeadlessHost::_afterFrame(bool periodicSave) {
    if (!hosting) {
        return;
    }
    if (Level* level = game->getLevel()) {
        for (const std::string& notice : level->takeLoadNotices()) {
            _warn("In \"" + options.worldName + "\": " + notice + ".");
        }
        if (const LevelStorage* storage = level->getLevelStorage();
            storage != nullptr && storage->isCorrupted() && damage.empty()) {
            damage = storage->getState().message;
        }
        if (periodicSave) {
            saver.afterFrame(*level,
                             [this](const StorageStatus& saved, int64_t tick) { _reportSave(saved, tick); });
        }
        return;
    }
    saver.cancel();
    hosting = false;
    left = StorageStatus::corrupt("the game left the world after its storage failed" +
                                  (damage.empty() ? std::string() : ": " + damage));
    _warn("Left \"" + options.worldName + "\" after its storage failed" +
          (damage.empty() ? std::string() : " (" + damage + ")") + "; it is no longer hosted.");
}

void HeadlessHost::frame() {
    if (!hosting) {
        return;
    }
    game->update();
    _afterFrame(true);
}

void HeadlessHost::run(const std::atomic<bool>& stop) {
    if (options.ticks >= 0) {
        for (int64_t ran = 0; ran < options.ticks && hosting && !stop.load(); ++ran) {
            game->runFrame(1);
            _afterFrame(true);
        }
        return;
    }
    while (hosting && !stop.load()) {
        const double start = Timing::getTimeS();
        frame();
        // Until the next tick is due; a signal cuts the wait short.
        const double wait = waitForNextTick(game->getTimer().alpha, Timing::getTimeS() - start);
        if (wait > 0.0 || game->getTimer().ticks == 0) {
            // A frame that found no tick due never leaves the next to come
            // at once: the clock may not have moved on.
            std::this_thread::sleep_for(std::chrono::duration<double>(std::max(wait, 0.001)));
        }
    }
}

double HeadlessHost::waitForNextTick(float alpha, double frameS) {
    const double tickS = 1.0 / Kubrin::kTicksPerSecond;
    return std::clamp((1.0 - alpha) * tickS - frameS, 0.0, tickS);
}

void HeadlessHost::tickNow(int32_t count) {
    for (int32_t i = 0; i < count && hosting; ++i) {
        game->runFrame(1);
        _afterFrame(false);
    }
}

StorageStatus HeadlessHost::save() {
    ServerLevel* level = getLevel();
    if (level == nullptr) {
        return StorageStatus::ok();
    }
    // It does all that a periodic save under way had left to do.
    saver.cancel();
    StorageStatus saved = level->saveToDisk();
    saver.restart();
    _reportSave(saved, level->getLevelData().currentTick);
    return saved;
}

void HeadlessHost::beginSave() {
    if (ServerLevel* level = getLevel()) {
        saver.begin(*level);
    }
}

bool HeadlessHost::isSaving() const {
    return saver.isSaving();
}

void HeadlessHost::_reportSave(const StorageStatus& saved, int64_t tick) {
    if (saved.isOk()) {
        _say("Saved \"" + options.worldName + "\" (tick " + std::to_string(tick) + ").");
    } else {
        _warn("Could not save \"" + options.worldName + "\": " + saved.message());
    }
}

StorageStatus HeadlessHost::close() {
    if (!hosting) {
        return _withLoss(left);
    }
    StorageStatus saved = save();
    game->leaveGame(false);
    hosting = false;
    return _withLoss(saved);
}

StorageStatus HeadlessHost::_withLoss(const StorageStatus& outcome) {
    // The storage is gone now: a repair on its way out has written its
    // report.
    if (const std::string folder = getWorldFolder(); !folder.empty()) {
        if (const std::string report = DBStorage::readRepairReport(folder); !report.empty()) {
            _warn("The world in " + folder + " was found damaged as it closed (" + report + ").");
            DBStorage::clearRepairReport(folder);
            lost = lost.empty() ? report : lost + "; " + report;
        }
    }
    if (!outcome.isOk() || lost.empty()) {
        return outcome;
    }
    return StorageStatus::corrupt("data of the world was lost: " + lost);
}
