#pragma once

#include "util/Timer.h"
#include "world/level/storage/StorageStatus.h"

#include <atomic>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

class AppPlatform;
class ExternalFileLevelStorageSource;
class ServerLevel;
class SoundPlayer;

// Hosts one world without a window: opens the world of a name in the storage
// root's worlds folder (creating it when there is none), ticks it at 20 ticks
// a second, saves it in full every so often and when it is closed. Without
// players no chunk is loaded. It owns the process-wide worker pool while it
// lives.
//
// Finding the world: the folder whose settings name it (the folder named
// after it first, when several do); else the folder named after it (see
// folderNameFor), then that name followed by "-2", "-3" ..., taking the first
// that does not exist or holds a world that was never finished (nothing but
// "db" without tables, "levelname.txt" and "level.dat_new"), and passing over
// the ones that hold another world or other files. A folder on that way
// whose settings cannot be read, or whose database holds data without
// settings, is damaged: the host stops there, and never makes a new world in
// its place or beside it.
//
// What it does goes to `out`, line by line (what it opened or made, each
// save); failures to `err`. Either may be null. Main thread only.
class HeadlessHost {
public:
    static constexpr int32_t kMaxWorkers = 64;
    // The longest folder name a world gets, so that "-2" and the files in it
    // stay within the file system's limits.
    static constexpr size_t kMaxFolderNameBytes = 64;

    struct Options {
        std::string worldName = "World";
        // 0: one per hardware thread; at most kMaxWorkers.
        int32_t workerCount = 0;
        // The world is saved in full at least this often.
        double saveIntervalS = 60.0;
        std::ostream* out = nullptr;
        std::ostream* err = nullptr;
    };

    // Fills the registries (once per process) and starts the worker pool.
    HeadlessHost(AppPlatform& platform, Options options);
    // close(), then stops the workers.
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    // Finds or makes the world and opens it; false, with the reason in
    // `error`, when that fails (nothing is then left open).
    bool open(std::string& error);
    // One frame: the ticks that are due by the clock, then the main thread's
    // share of the workers, and the periodic save.
    void frame();
    // Frames until `stop` is set, sleeping until the next tick is due.
    void run(const std::atomic<bool>& stop);
    // `count` ticks at once, each followed by the main thread's share,
    // whatever the clock says.
    void tickNow(int32_t count);
    // The level's full save (Level::saveToDisk), reported on out or err.
    StorageStatus save();
    // Saves and closes the world; the outcome of that last save (Ok when
    // no world is open).
    StorageStatus close();

    ServerLevel* getLevel() const { return level.get(); }
    const std::string& getWorldId() const { return worldId; }
    // The world's folder; empty before open.
    std::string getWorldFolder() const;
    // Whether open made a new world.
    bool createdWorld() const { return created; }

    // The folder name of a new world of that name: its letters, digits,
    // '-' and '_', other bytes as '_', cut to kMaxFolderNameBytes; "World"
    // when nothing is left.
    static std::string folderNameFor(const std::string& worldName);
    // A new world's seed, from std::random_device mixed with the wall clock.
    static int32_t chooseSeed();

private:
    void _tick();
    // Sets worldId (and created); false with the reason when the world is
    // damaged or no folder can be found.
    bool _findWorld(std::string& error);
    void _say(const std::string& line) const;
    void _warn(const std::string& line) const;

    AppPlatform* platform;
    Options options;
    std::unique_ptr<SoundPlayer> sounds;
    std::unique_ptr<ExternalFileLevelStorageSource> storageSource;
    std::unique_ptr<ServerLevel> level;
    std::string worldId;
    bool created = false;
    Timer timer;
    double lastSave = 0.0;
};
