#pragma once

#include "util/Timer.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

class AppPlatform;
class ExternalFileLevelStorageSource;
class ServerLevel;
class SoundPlayer;

// Hosts one world without a window or players: opens the world of a name
// in the storage root's worlds folder (creating it when there is none),
// ticks it at 20 ticks a second, saves it every so often and when it is
// closed. It owns the process-wide worker pool while it lives.
//
// Main thread only.
class HeadlessHost {
public:
    struct Options {
        std::string worldName = "World";
        // 0: one per hardware thread.
        int32_t workerCount = 0;
        // Changed chunks are saved at least this often.
        double chunkSaveIntervalS = 60.0;
    };

    // Fills the registries (once per process) and starts the worker pool.
    HeadlessHost(AppPlatform& platform, Options options);
    // Saves the world and closes it, then stops the workers.
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    // Opens the world; false, with the reason in `error`, when its storage
    // does not open.
    bool open(std::string& error);
    // One frame: the ticks that are due by the clock, then the main thread's
    // share of the workers, and the periodic chunk save.
    void frame();
    // Frames until `stop` is set, sleeping until the next tick is due.
    void run(const std::atomic<bool>& stop);
    // `count` ticks at once, each followed by the main thread's share,
    // whatever the clock says.
    void tickNow(int32_t count);
    // The game data and every changed chunk.
    void save();

    ServerLevel* getLevel() const { return level.get(); }
    const std::string& getWorldId() const { return worldId; }

    // The folder name of a new world of that name: its letters, digits,
    // '-' and '_', other bytes as '_'; "World" when nothing is left.
    static std::string folderNameFor(const std::string& worldName);

private:
    void _tick();
    std::string _findOrMakeWorldId();

    AppPlatform* platform;
    Options options;
    std::unique_ptr<SoundPlayer> sounds;
    std::unique_ptr<ExternalFileLevelStorageSource> storageSource;
    std::unique_ptr<ServerLevel> level;
    std::string worldId;
    Timer timer;
    double lastChunkSave = 0.0;
};
