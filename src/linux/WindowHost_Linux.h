#pragma once

#include "linux/AppMain_Linux.h"
#include "linux/AppPlatform_Linux.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

// The window host: one SDL window with an OpenGL 3.3 core context, the
// device resources over it, and the app main object with the platform and
// the client, driven one frame per displayed frame (vertical sync) until the
// client quits, the window is closed or the stop flag is set. Then the world
// in play is saved and everything goes in reverse order.
//
// Main thread only (SDL's video thread).
class WindowHost_Linux {
public:
    struct Options {
        // The window's first size, in window units.
        int32_t width = 854;
        int32_t height = 480;
        AppPlatform_Linux::Settings platform;
        // Set from another thread or a signal handler: quit after the frame.
        const std::atomic<bool>* stop = nullptr;
        // After each presented frame, inside the loop (tests).
        std::function<void(AppMain_Linux&)> afterFrame;
        // Null: AppMain_Linux::isStartMenuScreen.
        AppMain_Linux::ScreenTest isStartMenu;
        std::ostream* out = nullptr;
        std::ostream* err = nullptr;
    };

    // Runs the window until it quits. 0 after a clean quit whose world (if
    // any) was saved; 1 when no window or GL 3.3 context could be opened or
    // the last save failed. With no display at all, one line on `err` says
    // so and how to host a world without a window.
    static int run(const AppMain_Linux::ClientMaker& makeClient, const Options& options);

    // The PCI vendor id of the first graphics card, 0 when none is known.
    static uint32_t findPciVendorId();
};
