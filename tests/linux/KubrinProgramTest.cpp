// The kubrin program itself, run as a user runs it: its command line, what it
// prints, the signals that stop it and its exit status.

#include "game/Kubrin.h"
#include "support/Deadline.h"
#include "support/KubrinProcess.h"
#include "support/FileFixtures.h"
#include "support/HeldPort.h"
#include "support/TempFolder.h"
#include "support/XvfbDisplay.h"
#include "world/level/storage/LevelData.h"
#include "world/level/storage/LevelStorage.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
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

constexpr const char* kReady = "Press Ctrl-C to save it and stop.\n";

// The tests host on any free port unless the game's port is what they test.
const KubrinProcess::Environment kAnyPort{{"KUBRIN_GAME_PORT", "0"}};

} // namespace

TEST(KubrinProgramTest, HelpVersionAndAWrongCommandLine) {
    {
        KubrinProcess program({"--help"}, "");
        EXPECT_EQ(program.finish(), 0);
        EXPECT_EQ(program.out.rfind("Usage: kubrin [world name] [cores N]\n", 0), 0u) << program.out;
    }
    {
        KubrinProcess program({"--version"}, "");
        EXPECT_EQ(program.finish(), 0);
        EXPECT_EQ(program.out, "Kubrin v0.12.0 alpha\n");
    }
    TempFolder storage;
    for (const std::vector<std::string>& wrong :
         {std::vector<std::string>{"one", "two", "three"}, {"--bogus"}, {""}, {"cores", "x"}}) {
        KubrinProcess program(wrong, storage.path);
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
    KubrinProcess program({"My World", "cores", "1"}, storage.path, kAnyPort);
    ASSERT_TRUE(program.waitFor(kReady)) << program.out << program.err;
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
    KubrinProcess program({"--headless"}, storage.path, kAnyPort);
    ASSERT_TRUE(program.waitFor(kReady)) << program.out << program.err;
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
    KubrinProcess program({"--headless"}, storage.path);
    EXPECT_EQ(program.finish(), 1);
    EXPECT_EQ(program.err.rfind("kubrin: the world in " + folder + " is damaged, and was left as it is: ", 0),
              0u)
        << program.err;
    EXPECT_EQ(readFile(folder + "/level.dat"), "damaged");
}

// Another program on the game's port, or on the port the game port setting
// names: one line naming it, exit status 1.
TEST(KubrinProgramTest, AGamePortInUseIsSaidAndTheExitStatus) {
    // When another program holds the game's own port already, that one
    // serves as well.
    const HeldPort gamePort(Kubrin::kHostPort);
    const HeldPort other;
    ASSERT_NE(other.port, 0);
    const std::string otherText = std::to_string(other.port);
    for (const auto& [setting, named] :
         {std::pair<const char*, int32_t>{nullptr, Kubrin::kHostPort}, {otherText.c_str(), other.port}}) {
        TempFolder storage;
        KubrinProcess program({"--headless"}, storage.path, {{"KUBRIN_GAME_PORT", setting}});
        EXPECT_EQ(program.finish(), 1);
        EXPECT_EQ(program.err, "kubrin: cannot host \"World\": the game port " + std::to_string(named) +
                                   " (UDP) is in use by another program\n");
        EXPECT_EQ(program.out.find("Hosting"), std::string::npos) << program.out;
    }
}

// Output to a closed pipe (kubrin | head -3) is lost, and nothing else: the
// world is hosted on and saved at the stop.
TEST(KubrinProgramTest, AClosedOutputNeverEndsTheProgramUnsaved) {
    TempFolder storage;
    const std::string folder = storage.path + "/games/com.lumeno/kubrinWorlds/World";
    KubrinProcess program({"--ticks", "100000000", "cores", "1"}, storage.path, kAnyPort);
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
        KubrinProcess program({"--ticks", "40", "cores", "1"}, storage.path, kAnyPort);
        EXPECT_EQ(program.finish(), 0) << program.err;
        EXPECT_NE(program.out.find("Hosting \"World\" for 40 ticks, as fast as it can; then it is saved and "
                                   "kubrin stops."),
                  std::string::npos)
            << program.out;
        EXPECT_TRUE(program.out.ends_with("Stopping: saving \"World\".\nSaved \"World\" (tick 40).\n"))
            << program.out;
        EXPECT_EQ(program.err, "");
    }
    KubrinProcess program({"--ticks", "10"}, storage.path, kAnyPort);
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
        KubrinProcess program({}, storage.path, {{"ASAN_OPTIONS", noLeakCheck.c_str()}, {"KUBRIN_GAME_PORT", "0"}});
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
    KubrinProcess program({}, storage.path,
                    {{"DISPLAY", nullptr}, {"WAYLAND_DISPLAY", nullptr}, {"SDL_VIDEODRIVER", nullptr}});
    EXPECT_EQ(program.finish(), 1);
    EXPECT_EQ(program.err.rfind("kubrin: there is no display to open the game window on (", 0), 0u)
        << program.err;
    EXPECT_NE(program.err.find("kubrin --headless"), std::string::npos) << program.err;
    EXPECT_EQ(std::count(program.err.begin(), program.err.end(), '\n'), 1) << program.err;
}

// Without a sound device the window says so in one line of its own; the
// sound libraries' own messages reach the terminal only with logging on.
// ALSA is given a configuration without a default device, so that no sound
// card of the machine's is found.
TEST(KubrinProgramTest, WithoutASoundDeviceOneLineSaysTheGamePlaysSilently) {
    XvfbDisplay display;
    ASSERT_TRUE(display.isRunning());
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string noLeakCheck = std::string(asan != nullptr ? asan : "") + ":detect_leaks=0";
    TempFolder alsa;
    writeFile(alsa / "asound.conf", "");
    const std::string alsaConfig = alsa / "asound.conf";
    const std::string line = "kubrin: no sound device: the game plays silently\n";
    for (const char* log : {static_cast<const char*>(nullptr), "1"}) {
        SCOPED_TRACE(log != nullptr ? "KUBRIN_LOG=1" : "no KUBRIN_LOG");
        TempFolder storage;
        TempFolder home;
        KubrinProcess program({}, storage.path,
                              {{"ASAN_OPTIONS", noLeakCheck.c_str()},
                               {"HOME", home.path.c_str()},
                               {"XDG_DATA_HOME", home.path.c_str()},
                               {"LIBGL_ALWAYS_SOFTWARE", "1"},
                               {"KUBRIN_GAME_PORT", "0"},
                               {"ALSOFT_DRIVERS", "alsa"},
                               {"ALSA_CONFIG_PATH", alsaConfig.c_str()},
                               {"ALSOFT_LOGLEVEL", nullptr},
                               {"KUBRIN_LOG", log}});
        ASSERT_TRUE(program.waitFor("The game window is open")) << program.err;
        EXPECT_TRUE(program.waitForError(line)) << program.err;
        program.signal(SIGTERM);
        EXPECT_EQ(program.finish(), 0) << program.err;
        if (log == nullptr) {
            EXPECT_EQ(program.err, line);
        } else {
            EXPECT_NE(program.err.find(line), std::string::npos) << program.err;
            EXPECT_NE(program.err.find("ALSA lib "), std::string::npos) << program.err;
            EXPECT_NE(program.err.find("AL lib: (EE)"), std::string::npos) << program.err;
        }
    }
}
