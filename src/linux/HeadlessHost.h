#pragma once

#include "Core/Platform/App.h"
#include "game/Kubrin.h"
#include "world/level/GeneratorType.h"
#include "world/level/PeriodicSave.h"
#include "world/level/storage/StorageStatus.h"

#include <atomic>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

class AppPlatform;
class LevelStorageSource;
class ServerLevel;

// Hosts one world without a window, through the game object (Kubrin): opens
// the world of a name in the storage root's worlds folder (creating it when
// there is none), hosts it as the game object hosts a game, runs the game
// object's frames at 20 ticks a second, saves the world in full every so
// often and when it is closed. Without players no chunk is loaded. The game
// object owns the process-wide worker pool while the host lives.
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
// A world whose storage reports damage while it is hosted (a failed write
// included) is left by the game object at its next tick; the host then says
// so and stops, and close() reports it.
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
        // The periodic save takes at most about this much of a frame.
        double saveSliceS = 0.01;
        // run() stops after this many ticks, which it runs without waiting for
        // the clock; -1: no limit.
        int64_t ticks = -1;
        // What a new world is made with; without a seed, a new one.
        GeneratorType generator = GeneratorType::Infinite;
        int32_t gameType = 0;
        std::optional<int32_t> seed{};
        // The UDP port the game is hosted on; tests give 0 (any free port).
        // -1: the game object's (Kubrin::getHostPort).
        int32_t port = -1;
        std::ostream* out = nullptr;
        std::ostream* err = nullptr;
    };

    // Makes and starts the game object (the registries, once per process, and
    // the worker pool).
    HeadlessHost(AppPlatform& platform, Options options);
    // close(), then the game object's teardown (which stops the workers).
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    // Finds or makes the world and hosts it; false, with the reason in
    // `error`, when that fails (nothing is then left open), also when the
    // game's port cannot be opened (another program holds it) so that
    // nobody could join.
    bool open(std::string& error);
    // One frame of the game object (the ticks that are due by the clock, the
    // main thread's share of the workers), then the periodic save's next
    // slice: the periodic save (PeriodicSave) holds no frame for long, and
    // reports once its sync on the storage worker is done.
    void frame();
    // Frames until `stop` is set, sleeping until the next tick is due, or
    // with a tick limit (Options::ticks) frames of one tick each, back to
    // back, until the limit is reached; either way until the world is left.
    void run(const std::atomic<bool>& stop);
    // How long a host that began a frame `frameS` seconds ago, `alpha` of a
    // tick after the last tick fell due, sleeps before the next frame: until
    // the next tick falls due, so that the frame's own time does not make
    // that tick late; none when it is due already, at most a tick.
    static double waitForNextTick(float alpha, double frameS);
    // `count` frames of one tick each, whatever the clock says, without the
    // periodic save.
    void tickNow(int32_t count);
    // The level's full save (Level::saveToDisk), reported on out or err.
    // It waits for every write; a periodic save under way ends in it.
    StorageStatus save();
    // Begins the periodic save now, whenever it is due; frames carry it on.
    void beginSave();
    // A periodic save is under way.
    bool isSaving() const;
    // Saves the world and leaves the game; the outcome of that last save
    // (Ok when no world is open), or why the game left the world itself.
    // Corrupt also when data was found lost this session (a repair at open,
    // settings read from "level.dat_old", a repair on the way out): what
    // was lost has been told on err, and the outcome says so.
    StorageStatus close();

    // The hosted level; null before open, after close and once the game has
    // left the world.
    ServerLevel* getLevel() const;
    Kubrin& getGame() const { return *game; }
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
    // After each frame: notes a storage that reports damage and a world the
    // game has left; then the periodic save when asked and due.
    void _afterFrame(bool periodicSave);
    // Sets worldId (and created); false with the reason when the world is
    // damaged or no folder can be found.
    bool _findWorld(std::string& error);
    // The outcome, or Corrupt when this session lost data; tells a repair
    // report that the storage left on its way out.
    StorageStatus _withLoss(const StorageStatus& outcome);
    void _say(const std::string& line) const;
    void _warn(const std::string& line) const;
    // A save's outcome, with the tick it saved.
    void _reportSave(const StorageStatus& saved, int64_t tick);

    AppPlatform* platform;
    Options options;
    AppPlatformHolder platformHolder;
    std::unique_ptr<Kubrin> game;
    std::string worldId;
    bool created = false;
    bool hosting = false;
    PeriodicSaver saver;
    // Why the game left the world on its own; Ok while it has not.
    StorageStatus left = StorageStatus::ok();
    // The damage the storage reported, kept for when the world is left.
    std::string damage;
    // Told on err this session: what repairs or fallbacks lost.
    std::string lost;
};
