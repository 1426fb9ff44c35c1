#pragma once

#include "support/HeldPort.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

// A game port of a test's own, for programs that must find each other's
// games (a host and a window that joins it through discovery): both are
// given it as their game port setting (KUBRIN_GAME_PORT). Tests that need no
// discovery host on any free port instead.
//
// The port is taken from a range below the system's ephemeral ports, so that
// no socket bound to port 0 lands on it, and is held for the object's life
// by a lock file in the temporary folder, so that tests run at once (in
// other processes, or by another checkout) never share one; a port that a
// program outside the tests holds is passed over. Header-only.
class GamePortLock {
public:
    static constexpr int32_t kFirstPort = 24100;
    static constexpr int32_t kPortCount = 200;

    GamePortLock() {
        for (int32_t candidate = kFirstPort; candidate < kFirstPort + kPortCount && port == 0; ++candidate) {
            const std::string path = (std::filesystem::temp_directory_path() /
                                      ("kubrin-tests-game-port-" + std::to_string(candidate) + ".lock"))
                                         .string();
            fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
            if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                HeldPort(static_cast<uint16_t>(candidate)).port != 0) {
                port = candidate;
                text = std::to_string(port);
                return;
            }
            if (fd >= 0) {
                close(fd);
                fd = -1;
            }
        }
        ADD_FAILURE() << "no free game port in " << kFirstPort << ".." << kFirstPort + kPortCount - 1;
    }
    ~GamePortLock() {
        if (fd >= 0) {
            close(fd); // lets go of the lock
        }
    }
    GamePortLock(const GamePortLock&) = delete;
    GamePortLock& operator=(const GamePortLock&) = delete;

    // 0 when none could be had.
    int32_t port = 0;
    // The port as the setting gives it.
    std::string text;

private:
    int fd = -1;
};
