/*
 * Lets the user choose a PNG file by running zenity or kdialog as a child process and reading the
 * chosen path from its standard output. pick starts a worker thread that runs _run and waits for
 * the child, and deliver, called repeatedly, hands the finished answer to the callback. The worker
 * shares child, path and finished under the mutex. callback is not guarded and the worker does not
 * touch it, so pick and deliver belong on one thread.
 */
#include "linux/DesktopImagePicker.h"

#include "Core/Platform/ImagePickingCallback.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

bool _onPath(const std::string& program) {
    const char* pathVariable = std::getenv("PATH");
    if (pathVariable == nullptr) {
        return false;
    }
    const std::string paths = pathVariable;
    size_t start = 0;
    while (start <= paths.size()) {
        size_t end = paths.find(':', start);
        if (end == std::string::npos) {
            end = paths.size();
        }
        const std::string folder = paths.substr(start, end - start);
        if (!folder.empty() && access((folder + "/" + program).c_str(), X_OK) == 0) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

} // namespace

DesktopImagePicker::~DesktopImagePicker() {
    {
        const std::lock_guard<std::mutex> lock(mutex);
        // Ending the chooser closes its end of the pipe, which lets _run finish; otherwise join
        // would wait for the user. The lock is released before the join because _run takes it too.
        if (child > 0) {
            kill(child, SIGTERM);
        }
    }
    if (worker.joinable()) {
        worker.join();
    }
}

std::vector<std::string> DesktopImagePicker::findChooser() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((display == nullptr || *display == '\0') && (wayland == nullptr || *wayland == '\0')) {
        return {};
    }
    if (_onPath("zenity")) {
        return {"zenity", "--file-selection", "--title=Choose a skin picture",
                "--file-filter=PNG pictures | *.png"};
    }
    if (_onPath("kdialog")) {
        const char* home = std::getenv("HOME");
        return {"kdialog",
                "--title",
                "Choose a skin picture",
                "--getopenfilename",
                home != nullptr ? home : "/",
                "*.png|PNG pictures"};
    }
    return {};
}

void DesktopImagePicker::pick(ImagePickingCallback& target) {
    // A set callback means a pick is still open, and a second request is dropped without an
    // answer.
    if (callback != nullptr) {
        return;
    }
    if (!chooserSet) {
        chooser = findChooser();
        chooserSet = true;
    }
    if (chooser.empty()) {
        if (prompt) {
            prompt(target);
        } else {
            target.onImagePickCanceled();
        }
        return;
    }
    if (worker.joinable()) {
        worker.join();
    }
    callback = &target;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        // Cleared before the thread starts, so deliver cannot take the last pick's result for this
        // one.
        finished = false;
        path.reset();
    }
    worker = std::thread(&DesktopImagePicker::_run, this, chooser);
}

void DesktopImagePicker::_run(std::vector<std::string> command) {
    std::optional<std::string> picked;
    int output[2];
    if (pipe(output) == 0) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, output[0]);
        posix_spawn_file_actions_addclose(&actions, output[1]);
        std::vector<char*> argv;
        for (std::string& argument : command) {
            // The pointers refer into command, so it must not change until the child has been
            // started.
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        pid_t pid = -1;
        const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent's copy of the write end has to go, or read would never report the end of the
        // output.
        close(output[1]);
        if (spawned == 0) {
            {
                const std::lock_guard<std::mutex> lock(mutex);
                child = pid;
            }
            std::string text;
            char buffer[1024];
            ssize_t count = 0;
            while ((count = read(output[0], buffer, sizeof buffer)) != 0) {
                if (count < 0 && errno == EINTR) {
                    continue;
                }
                if (count < 0 || text.size() > 65536) {
                    break;
                }
                text.append(buffer, static_cast<size_t>(count));
            }
            int status = 0;
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            {
                const std::lock_guard<std::mutex> lock(mutex);
                child = -1;
            }
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
                text.pop_back();
            }
            // Only exit status 0 with a single line counts: "/home/u/skin.png" with its line end
            // removed is accepted, while a chooser that exits with another status leaves picked
            // empty.
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && !text.empty() &&
                text.find('\n') == std::string::npos) {
                picked = std::move(text);
            }
        }
        close(output[0]);
    }
    // A failed pipe or spawn also gets here, with picked empty, so deliver reports a cancelled
    // pick.
    const std::lock_guard<std::mutex> lock(mutex);
    path = std::move(picked);
    finished = true;
}

void DesktopImagePicker::deliver() {
    if (callback == nullptr) {
        return;
    }
    std::optional<std::string> picked;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (!finished) {
            return;
        }
        picked = std::move(path);
        finished = false;
    }
    if (worker.joinable()) {
        worker.join();
    }
    ImagePickingCallback* target = callback;
    // Cleared before the call, so the target may start a new pick from inside its callback.
    callback = nullptr;
    if (picked) {
        target->onImagePicked(*picked);
    } else {
        target->onImagePickCanceled();
    }
}

void DesktopImagePicker::waitForChooser() {
    // Only waits; the answer stays stored until the next deliver.
    if (worker.joinable()) {
        worker.join();
    }
}
