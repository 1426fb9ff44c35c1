#pragma once

#include "support/Deadline.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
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
        while (!_portFree() && std::chrono::steady_clock::now() < until) {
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
    static bool _portFree() {
        const int probe = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (probe < 0) {
            return true;
        }
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(19132);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool free = bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        close(probe);
        return free;
    }

    int fd;
};
