#pragma once

#include "Core/Platform/App.h"
#include "world/level/storage/StorageStatus.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

class AbstractScreen;
class AppPlatform_Linux;
class PlatformInput_Linux;
class UIThreadQueue;

// The app main object of the window host: it owns the platform, the
// window's input and the client, and runs one frame per displayed frame:
// the input pump (window records, the game pad, the network check when
// due), then the UI-thread queue, then the client's update. It turns the
// window's size, visibility, focus and lifecycle events into calls on the
// client and the platform, each under the app-main mutex, which also holds
// over every frame.
//
// Frame thread only, but for setReady.
class AppMain_Linux {
public:
    // Makes the client; the host runs its init.
    using ClientMaker = std::function<std::unique_ptr<App>()>;
    // True for the screen on which back does nothing (the start menu).
    using ScreenTest = std::function<bool(const AbstractScreen&)>;
    // The start menu, classic or data-driven: the default ScreenTest.
    static bool isStartMenuScreen(const AbstractScreen& screen);
    // Milliseconds of a steady clock, for the network check.
    using Clock = std::function<uint64_t()>;

    // Creates the game (see _createGame). `queue` null: the process-wide one.
    AppMain_Linux(std::unique_ptr<AppPlatform_Linux> platform, std::unique_ptr<PlatformInput_Linux> input,
                  const ClientMaker& makeClient, UIThreadQueue* queue = nullptr, Clock clock = nullptr);
    // The client goes before the platform: the listeners inside it leave the
    // platform when they go.
    ~AppMain_Linux();
    AppMain_Linux(const AppMain_Linux&) = delete;
    AppMain_Linux& operator=(const AppMain_Linux&) = delete;

    // No frame runs until the window is ready. Any thread.
    void setReady() { ready.store(true); }
    bool isReady() const { return ready.load(); }

    // One frame under the mutex; false when the client wants to quit (the
    // frame itself still ran) or the window is not ready yet.
    bool update();

    // The window's size in window units and its render pixels per unit:
    // the client's pixel size (GUI scale chosen by the client) and the
    // platform's screen size, by pixelsOf.
    void onWindowSizeChanged(float logicalWidth, float logicalHeight, float scaleX, float scaleY);
    // Whole pixels of a logical length at a scale: (length + 0.5) x scale,
    // truncated.
    static int32_t pixelsOf(float logical, float scale);
    // The on-screen keyboard's height in window units (0: hidden): the
    // client's keyboard height in GUI units, and the current screen's.
    void setKeyboardHeight(float logicalHeight);

    // The window was shown (true) or hidden.
    void onVisibilityChanged(bool visible);
    // The window lost the input focus: a grabbed mouse is released.
    void onFocusLost();
    // Suspension and resumption of the app.
    void onSuspending();
    void onResuming();
    // The system's back action: a press then a release on the client, unless
    // the current screen is the start menu.
    void onBack();
    // The client is to quit after the next frame.
    void quit();

    // Saves the level in play, if any; the host calls it once the frames
    // have stopped. Not Ok also when a world was left earlier because its
    // storage failed (a full disk): that failure, which no save mends.
    // `saved` (when given) gets the line that tells the player: the world's
    // name and tick, or why it could not be saved; empty without a world
    // and in a joined game, whose world the host saves.
    StorageStatus saveWorld(std::string* saved = nullptr);

    void setStartMenuTest(ScreenTest test) { isStartMenu = std::move(test); }
    App& getApp() { return *client; }
    AppPlatform_Linux& getPlatform() { return *platform; }
    PlatformInput_Linux& getInput() { return *input; }
    std::mutex& getMutex() { return mutex; }

private:
    // Platform holder, client, init, then the client listens first.
    void _createGame(const ClientMaker& makeClient);
    bool _runFrame();
    // Keeps the first storage failure of the world in play.
    void _noteStorageFailure();

    std::unique_ptr<AppPlatform_Linux> platform;
    std::unique_ptr<PlatformInput_Linux> input;
    AppPlatformHolder holder;
    std::unique_ptr<App> client;
    UIThreadQueue& queue;
    Clock clock;
    ScreenTest isStartMenu = &AppMain_Linux::isStartMenuScreen;
    std::atomic<bool> ready{false};
    std::mutex mutex;
    StorageStatus storageFailure; // under the mutex
};
