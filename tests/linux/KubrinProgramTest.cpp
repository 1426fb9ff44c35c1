// The kubrin program itself, run as a user runs it: its command line, what it
// prints, the signals that stop it and its exit status.

#include "support/Deadline.h"
#include "support/FileFixtures.h"
#include "support/TempFolder.h"
#include "support/XvfbDisplay.h"
#include "world/level/storage/LevelData.h"
#include "world/level/storage/LevelStorage.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A running kubrin with its output on pipes.
class Program {
public:
    // `environment`: variables to set, or with a null value to remove.
    using Environment = std::vector<std::pair<std::string, const char*>>;
    Program(const std::vector<std::string>& arguments, const std::string& storage,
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
    ~Program() {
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
    // Reads both outputs to their end and waits for the exit status.
    int finish() {
        while (outFd >= 0 && _readSome(outFd, out)) {
        }
        while (errFd >= 0 && _readSome(errFd, err)) {
        }
        int raw = 0;
        waitpid(pid, &raw, 0);
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        return status;
    }
    void signal(int number) const { kill(pid, number); }
    // Closes the reading ends: the program's output then goes nowhere.
    void closeOutputs() {
        for (int* fd : {&outFd, &errFd}) {
            close(*fd);
            *fd = -1;
        }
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

constexpr const char* kReady = "Press Ctrl-C to save it and stop.\n";

} // namespace

TEST(KubrinProgramTest, HelpVersionAndAWrongCommandLine) {
    {
        Program program({"--help"}, "");
        EXPECT_EQ(program.finish(), 0);
        EXPECT_EQ(program.out.rfind("Usage: kubrin [world name] [cores N]\n", 0), 0u) << program.out;
    }
    {
        Program program({"--version"}, "");
        EXPECT_EQ(program.finish(), 0);
        EXPECT_EQ(program.out, "Kubrin v0.12.0 alpha\n");
    }
    TempFolder storage;
    for (const std::vector<std::string>& wrong :
         {std::vector<std::string>{"one", "two", "three"}, {"--bogus"}, {""}, {"cores", "x"}}) {
        Program program(wrong, storage.path);
        EXPECT_EQ(program.finish(), 2) << wrong[0];
        EXPECT_EQ(program.err.rfind("kubrin: ", 0), 0u) << program.err;
        EXPECT_NE(program.err.find("Usage: kubrin"), std::string::npos) << program.err;
        EXPECT_EQ(program.out, "");
    }
    EXPECT_TRUE(fs::is_empty(storage.path)) << "a wrong command line made a world";
}

TEST(KubrinProgramTest, SaysWhatItDoesAndAHangUpSavesAndStops) {
    TempFolder storage;
    const std::string folder = storage.path + "/games/com.lumeno/kubrinWorlds/My_World";
    Program program({"My World", "cores", "1"}, storage.path);
    ASSERT_TRUE(program.waitFor(kReady)) << program.out;
    program.signal(SIGHUP);
    EXPECT_EQ(program.finish(), 0) << program.err;
    EXPECT_EQ(program.out.rfind(
                  "Kubrin v0.12.0 alpha\nCreated the new world \"My World\" in " + folder + " (seed ", 0),
              0u)
        << program.out;
    EXPECT_NE(
        program.out.find("Hosting \"My World\" at 20 ticks a second; while no player is on it, no chunks are "
                         "loaded. It is saved every minute. "),
        std::string::npos)
        << program.out;
    EXPECT_NE(program.out.find("Stopping: saving \"My World\".\nSaved \"My World\" (tick "),
              std::string::npos)
        << program.out;
    EXPECT_EQ(program.err, "");
    EXPECT_TRUE(fs::exists(folder + "/level.dat"));
}

TEST(KubrinProgramTest, AFailedLastSaveIsTheExitStatus) {
    TempFolder storage;
    const std::string folder = storage.path + "/games/com.lumeno/kubrinWorlds/World";
    Program program({"--headless"}, storage.path);
    ASSERT_TRUE(program.waitFor(kReady)) << program.out;
    makeFolder(folder + "/level.dat_new"); // level.dat cannot be written
    program.signal(SIGTERM);
    EXPECT_EQ(program.finish(), 1);
    EXPECT_NE(program.err.find("Could not save \"World\": " + folder + "/level.dat_new: "), std::string::npos)
        << program.err;
}

TEST(KubrinProgramTest, AWorldThatCannotBeOpenedIsTheExitStatus) {
    TempFolder storage;
    const std::string folder = storage.path + "/games/com.lumeno/kubrinWorlds/World";
    writeFile(folder + "/level.dat", "damaged");
    Program program({"--headless"}, storage.path);
    EXPECT_EQ(program.finish(), 1);
    EXPECT_EQ(program.err.rfind("kubrin: the world in " + folder + " is damaged, and was left as it is: ", 0),
              0u)
        << program.err;
    EXPECT_EQ(readFile(folder + "/level.dat"), "damaged");
}

// Output to a closed pipe (kubrin | head -3) is lost, and nothing else: the
// world is hosted on and saved at the stop.
TEST(KubrinProgramTest, AClosedOutputNeverEndsTheProgramUnsaved) {
    TempFolder storage;
    const std::string folder = storage.path + "/games/com.lumeno/kubrinWorlds/World";
    Program program({"--ticks", "100000000", "cores", "1"}, storage.path);
    ASSERT_TRUE(program.waitFor("Press Ctrl-C to stop sooner.\n")) << program.out;
    program.closeOutputs();
    program.signal(SIGTERM);
    EXPECT_EQ(program.finish(), 0) << "141 is the end by SIGPIPE, before the save";
    LevelData saved;
    EXPECT_TRUE(LevelStorage::_readLevelDat(folder, saved).isOk());
}

// --ticks runs the world that many ticks at once, then saves it and stops;
// the next run goes on from the saved clock.
TEST(KubrinProgramTest, ATickLimitTicksSavesAndStops) {
    TempFolder storage;
    {
        Program program({"--ticks", "40", "cores", "1"}, storage.path);
        EXPECT_EQ(program.finish(), 0) << program.err;
        EXPECT_NE(program.out.find("Hosting \"World\" for 40 ticks, as fast as it can; then it is saved and "
                                   "kubrin stops."),
                  std::string::npos)
            << program.out;
        EXPECT_TRUE(program.out.ends_with("Stopping: saving \"World\".\nSaved \"World\" (tick 40).\n"))
            << program.out;
        EXPECT_EQ(program.err, "");
    }
    Program program({"--ticks", "10"}, storage.path);
    EXPECT_EQ(program.finish(), 0) << program.err;
    EXPECT_NE(program.out.find("Opened the world \"World\""), std::string::npos) << program.out;
    EXPECT_TRUE(program.out.ends_with("Saved \"World\" (tick 50).\n")) << program.out;
}

// Without arguments the game opens in its window; SIGTERM or SIGINT closes
// it cleanly. Under the leak checker the program's exit would report what
// Mesa's unloaded driver and D-Bus keep for the process: the in-process
// window tests check this code for leaks instead.
TEST(KubrinProgramTest, TheWindowOpensAndASignalClosesIt) {
    XvfbDisplay display;
    ASSERT_TRUE(display.isRunning());
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string noLeakCheck = std::string(asan != nullptr ? asan : "") + ":detect_leaks=0";
    for (const int stopSignal : {SIGTERM, SIGINT}) {
        TempFolder storage;
        Program program({}, storage.path, {{"ASAN_OPTIONS", noLeakCheck.c_str()}});
        ASSERT_TRUE(program.waitFor("The game window is open: close it, or press Ctrl-C, to quit.\n"))
            << program.out << program.err;
        program.signal(stopSignal);
        EXPECT_EQ(program.finish(), 0) << program.err;
        EXPECT_EQ(program.out.rfind("Kubrin v0.12.0 alpha\n", 0), 0u) << program.out;
        EXPECT_TRUE(fs::exists(storage.path + "/games/com.lumeno/kubrinmobi/deviceid.txt"));
    }
}

// Without a display kubrin says so in one line, with how to host a world
// headless instead, and fails.
TEST(KubrinProgramTest, WithoutADisplayItSaysHowToHostHeadless) {
    TempFolder storage;
    Program program({}, storage.path,
                    {{"DISPLAY", nullptr}, {"WAYLAND_DISPLAY", nullptr}, {"SDL_VIDEODRIVER", nullptr}});
    EXPECT_EQ(program.finish(), 1);
    EXPECT_EQ(program.err.rfind("kubrin: there is no display to open the game window on (", 0), 0u)
        << program.err;
    EXPECT_NE(program.err.find("kubrin --headless"), std::string::npos) << program.err;
    EXPECT_EQ(std::count(program.err.begin(), program.err.end(), '\n'), 1) << program.err;
}
