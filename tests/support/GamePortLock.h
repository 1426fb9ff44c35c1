#pragma once

#include "game/Kubrin.h"
#include "support/Deadline.h"
#include "support/HeldPort.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

// Held while a program that hosts runs (the headless host, or the window,
// which hosts every world it plays): it takes the game's own port, which
// other tests, run as processes of their own, want too. Waits for the tests
// before it, then a while for the port itself, which a program that has just
// ended may still hold. Header-only.
class GamePortLock {
public:
    GamePortLock()
        : fd(open((std::filesystem::temp_directory_path() / "kubrin-tests-game-port.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC,
                  0666)) {
        if (fd < 0 || flock(fd, LOCK_EX) != 0) {
            ADD_FAILURE() << "no lock over the game port";
            return;
        }
        const auto until = std::chrono::steady_clock::now() + Deadline::kLimit;
        while (HeldPort(Kubrin::kHostPort).port == 0 && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    ~GamePortLock() {
        if (fd >= 0) {
            close(fd); // lets go of the lock
        }
    }
    GamePortLock(const GamePortLock&) = delete;
    GamePortLock& operator=(const GamePortLock&) = delete;

private:
    int fd;
};
