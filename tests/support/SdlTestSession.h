#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

// SDL for one test, with the dummy video driver and one window of 640 by
// 480 (no display needed); events are pushed by the test. Quits SDL again
// when it ends. Header-only; for the host suite.
class SdlTestSession {
public:
    SdlTestSession() {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            ADD_FAILURE() << "SDL did not start: " << SDL_GetError();
            return;
        }
        window = SDL_CreateWindow("test", 0, 0, 640, 480, SDL_WINDOW_HIDDEN);
        if (window == nullptr) {
            ADD_FAILURE() << "no window: " << SDL_GetError();
        }
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    ~SdlTestSession() {
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        SDL_Quit();
    }
    SdlTestSession(const SdlTestSession&) = delete;
    SdlTestSession& operator=(const SdlTestSession&) = delete;

    SDL_Window* getWindow() const { return window; }
    Uint32 getWindowId() const { return window != nullptr ? SDL_GetWindowID(window) : 0; }

    void push(SDL_Event event) {
        if (SDL_PushEvent(&event) != 1) {
            ADD_FAILURE() << "event " << event.type << " not pushed: " << SDL_GetError();
        }
    }

private:
    SDL_Window* window = nullptr;
};
