#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

class ImagePickingCallback;

// Lets the user pick a picture with the desktop's file chooser (zenity or
// kdialog, whichever is on the PATH, with a display to show it on), run as
// a child process with fixed arguments and no shell. The chooser runs while
// the game goes on; `deliver`, once per frame on the user-interface thread,
// hands its answer to the callback. Without a chooser the prompt (the host's
// path text box) takes the request; without one of those either, the pick is
// cancelled at once.
class DesktopImagePicker {
public:
    using Prompt = std::function<void(ImagePickingCallback& callback)>;

    DesktopImagePicker() = default;
    // Ends a chooser still open.
    ~DesktopImagePicker();
    DesktopImagePicker(const DesktopImagePicker&) = delete;
    DesktopImagePicker& operator=(const DesktopImagePicker&) = delete;

    // The chooser's program and arguments; prints the path and exits 0 on a
    // pick. Empty: none was found.
    static std::vector<std::string> findChooser();

    // Ignored while a pick runs.
    void pick(ImagePickingCallback& callback);
    // Hands a finished pick's answer to its callback.
    void deliver();
    bool isPicking() const { return callback != nullptr; }
    // Blocks until the chooser exited (tests).
    void waitForChooser();

    // Replaces the chooser found on the PATH (tests; empty: no chooser).
    void setChooser(std::vector<std::string> command) {
        chooser = std::move(command);
        chooserSet = true;
    }
    void setPrompt(Prompt prompt) { this->prompt = std::move(prompt); }

private:
    void _run(std::vector<std::string> command);

    std::vector<std::string> chooser;
    bool chooserSet = false;
    Prompt prompt;
    ImagePickingCallback* callback = nullptr;
    std::thread worker;
    std::mutex mutex;
    bool finished = false;           // guarded by mutex
    std::optional<std::string> path; // guarded by mutex
    pid_t child = -1;                // guarded by mutex
};
