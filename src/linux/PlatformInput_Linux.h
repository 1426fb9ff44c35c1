#pragma once

#include "linux/GamePadPoller.h"
#include "linux/HIDController.h"
#include "linux/PlatformInputRecord.h"

#include <SDL.h>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

// The input half of the Linux platform: the list of window input records,
// filled by the window bridge and drained once per frame into the engine's
// input queues, followed by the game-pad poll; and the one HIDController,
// which the platform's mouse-grab and keyboard operations reach.
//
// Threads: _pushInputEvent may be called from any thread; everything else
// runs on the frame thread, which is also SDL's event thread.
class PlatformInput_Linux {
public:
    // A null `pad` reads the first SDL game controller.
    explicit PlatformInput_Linux(std::unique_ptr<GamePadStateSource> pad = nullptr);
    PlatformInput_Linux(const PlatformInput_Linux&) = delete;
    PlatformInput_Linux& operator=(const PlatformInput_Linux&) = delete;

    // Appends the record to the back of the list.
    void _pushInputEvent(PlatformInputRecord record);
    // Feeds the front record to its queue: mouse records to MouseInput (a
    // relative one at position 0, 0), touch records to TouchInput, keys to
    // KeyInput, texts to TextInput, back records to the back handler. False
    // when the list was empty, or when its front is a key or a text and a
    // click (a button's press or release) fed before it has not yet been
    // taken by an input tick: the input handler reads the keyboard's queue
    // before the pointer's, so the key waits to keep its order after the
    // click (E just after the click that puts a carried stack down).
    bool _processInputEvent();
    // Once per frame, before the game update: every record, then the game
    // pad.
    void _pumpInput();
    // After each change of the window's size or pixel scale.
    void setupInput(SDL_Window* window) { hid.attach(window); }
    // One SDL event from the frame's event loop; false when it is not input.
    bool handleEvent(const SDL_Event& event) { return hid.handleEvent(event); }
    // Flips touch emulation, releasing the mouse when it turns on and
    // grabbing it when it turns off.
    void toggleTouchEmulation();

    HIDController& getHIDController() { return hid; }
    // Hears each back record; none drops them.
    void setBackHandler(std::function<void()> handler) { backHandler = std::move(handler); }

private:
    static bool _clickAwaitsTheInputTick();

    std::function<void()> backHandler;
    std::mutex inputMutex;
    std::deque<PlatformInputRecord> inputEvents; // guarded by inputMutex
    HIDController hid;
};
