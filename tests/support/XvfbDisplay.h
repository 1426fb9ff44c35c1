#pragma once

#include "support/Deadline.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// An X server of its own for one test: Xvfb (a virtual frame buffer, no
// screen) on a free display number, which it reports through -displayfd,
// listening on its local socket only. DISPLAY names it while the object
// lives; SDL_VIDEODRIVER is set to x11. Header-only; for the host suite.
class XvfbDisplay {
public:
    // `screen`: the screen's size and depth, as Xvfb's -screen takes it.
    explicit XvfbDisplay(const char* screen = "1280x800x24") {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "no pipe";
            return;
        }
        pid = fork();
        if (pid == 0) {
            const int out = dup(fds[1]); // without close-on-exec
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            const std::string fd = std::to_string(out);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten",
                   "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char c = 0;
        while (Deadline::readBefore(fds[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        close(fds[0]);
        if (number.empty()) {
            ADD_FAILURE() << "Xvfb did not start (scripts/setup installs it)";
            return;
        }
        name = ":" + number;
        for (const char* variable : {"DISPLAY", "SDL_VIDEODRIVER", "WAYLAND_DISPLAY"}) {
            const char* old = std::getenv(variable);
            saved.push_back({variable, old != nullptr ? std::optional<std::string>(old) : std::nullopt});
        }
        ::setenv("DISPLAY", name.c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        ::unsetenv("WAYLAND_DISPLAY");
    }
    ~XvfbDisplay() {
        for (const auto& [variable, value] : saved) {
            if (value) {
                ::setenv(variable.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(variable.c_str());
            }
        }
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    bool isRunning() const { return !name.empty(); }

    // Mesa unloads its DRI driver with the last GL context; the memory the
    // driver keeps for the process would then show as leaks of an unknown
    // module at exit. Call while a context exists: the drivers loaded then
    // stay to the process's end, where their globals still reach it.
    static void keepGLDriversLoaded() {
        std::vector<std::string> drivers;
        dl_iterate_phdr(
            [](dl_phdr_info* info, size_t, void* found) {
                if (info->dlpi_name != nullptr && std::strstr(info->dlpi_name, "/dri/") != nullptr) {
                    static_cast<std::vector<std::string>*>(found)->emplace_back(info->dlpi_name);
                }
                return 0;
            },
            &drivers);
        for (const std::string& driver : drivers) {
            (void)dlopen(driver.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        }
    }
    // ":N".
    const std::string& getName() const { return name; }

private:
    pid_t pid = -1;
    std::string name;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};
