#pragma once

#include "support/Deadline.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

// A running kubrin (KUBRIN_PROGRAM) with its output on pipes. Header-only;
// for the host suite.
class KubrinProcess {
public:
    // `environment`: variables to set, or with a null value to remove.
    using Environment = std::vector<std::pair<std::string, const char*>>;
    KubrinProcess(const std::vector<std::string>& arguments, const std::string& storage,
                  const Environment& environment = {}) {
        int out[2];
        int err[2];
        if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "no pipes";
            return;
        }
        pid = fork();
        if (pid == 0) {
            dup2(out[1], 1);
            dup2(err[1], 2);
            if (!storage.empty()) {
                setenv("KUBRIN_STORAGE", storage.c_str(), 1);
            }
            for (const auto& [name, value] : environment) {
                if (value != nullptr) {
                    setenv(name.c_str(), value, 1);
                } else {
                    unsetenv(name.c_str());
                }
            }
            std::vector<char*> argv{const_cast<char*>(KUBRIN_PROGRAM)};
            for (const std::string& argument : arguments) {
                argv.push_back(const_cast<char*>(argument.c_str()));
            }
            argv.push_back(nullptr);
            execv(KUBRIN_PROGRAM, argv.data());
            _exit(127);
        }
        close(out[1]);
        close(err[1]);
        outFd = out[0];
        errFd = err[0];
    }
    ~KubrinProcess() {
        if (pid > 0 && status < 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        for (const int fd : {outFd, errFd}) {
            if (fd >= 0) {
                close(fd);
            }
        }
    }

    // Reads standard output until it holds `text`; false at its end.
    bool waitFor(const std::string& text) {
        while (out.find(text) == std::string::npos) {
            if (!_readSome(outFd, out)) {
                return false;
            }
        }
        return true;
    }
    // The same for standard error (standard output is left unread meanwhile).
    bool waitForError(const std::string& text) {
        while (err.find(text) == std::string::npos) {
            if (!_readSome(errFd, err)) {
                return false;
            }
        }
        return true;
    }
    // Reads both outputs to their end and waits for the exit status.
    int finish() {
        while (outFd >= 0 && _readSome(outFd, out)) {
        }
        while (errFd >= 0 && _readSome(errFd, err)) {
        }
        if (status >= 0) {
            return status;
        }
        int raw = 0;
        waitpid(pid, &raw, 0);
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        return status;
    }
    void signal(int number) const { kill(pid, number); }
    pid_t getPid() const { return pid; }
    // Closes the test's ends of the pipes: the program's next writes find
    // no reader.
    void closeOutputs() {
        for (int* fd : {&outFd, &errFd}) {
            if (*fd >= 0) {
                close(*fd);
                *fd = -1;
            }
        }
    }
    // Takes what both outputs hold now, without waiting, so that a program
    // that writes much never blocks on a full pipe.
    void pump() {
        for (const auto& [fd, into] : {std::pair<int, std::string*>{outFd, &out}, {errFd, &err}}) {
            pollfd ready{fd, POLLIN, 0};
            while (fd >= 0 && poll(&ready, 1, 0) == 1 && (ready.revents & POLLIN) != 0) {
                char buffer[4096];
                const ssize_t got = read(fd, buffer, sizeof buffer);
                if (got <= 0) {
                    break;
                }
                into->append(buffer, static_cast<size_t>(got));
            }
        }
    }
    // True while the program has not ended.
    bool isRunning() {
        if (status >= 0) {
            return false;
        }
        int raw = 0;
        if (waitpid(pid, &raw, WNOHANG) == pid) {
            pump();
            status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
            return false;
        }
        return true;
    }

    std::string out;
    std::string err;

private:
    bool _readSome(int fd, std::string& into) {
        char buffer[4096];
        try {
            const ssize_t got = Deadline::readBefore(fd, buffer, sizeof buffer);
            if (got > 0) {
                into.append(buffer, static_cast<size_t>(got));
            }
            return got > 0;
        } catch (const Deadline::Passed&) {
            kill(pid, SIGKILL); // a program that hangs must not outlive the test
            throw;
        }
    }

    pid_t pid = -1;
    int outFd = -1;
    int errFd = -1;
    int status = -1;
};
