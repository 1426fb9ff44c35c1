// The tests that run programs which host, run again while another program
// holds the game's own UDP port, as when the game is played on the same
// machine while the tests run: none of them needs that port.

#include "game/Kubrin.h"
#include "support/HeldPort.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct TestRun {
    int status = -1;
    std::string output;
};

// Runs a test program in `folder` with the filter, its standard output and
// error together, to its end.
TestRun runTests(const std::string& program, const std::string& filter, const fs::path& folder) {
    TestRun run;
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe";
        return run;
    }
    const std::string filterArgument = "--gtest_filter=" + filter;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        dup2(out[1], 2);
        if (chdir(folder.c_str()) != 0) {
            _exit(126);
        }
        unsetenv("KUBRIN_GAME_PORT"); // the tests choose their own
        execl(program.c_str(), program.c_str(), filterArgument.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    char buffer[4096];
    for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) != 0;) {
        if (got > 0) {
            run.output.append(buffer, static_cast<size_t>(got));
        } else if (errno != EINTR) {
            break;
        }
    }
    close(out[0]);
    int raw = 0;
    waitpid(pid, &raw, 0);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return run;
}

std::string thisProgram() {
    return fs::read_symlink("/proc/self/exe").string();
}

} // namespace

// The headless host's tests, the program's own, and window tests that host a
// world (RealGameTest) or find a hosted game through discovery
// (RealMultiplayerTest), while this test holds UDP 19132 (or, when another
// program holds it already, while that one does). Their pictures are kept
// under game-port-held/ in the build's tests folder.
TEST(KubrinProgramGamePortTest, TheTestsThatHostPassWhileAnotherProgramHoldsTheGamePort) {
    const HeldPort held(Kubrin::kHostPort);
    ASSERT_EQ(HeldPort(Kubrin::kHostPort).port, 0) << "the game port is held";
    const fs::path folder = fs::current_path() / "game-port-held";
    fs::create_directories(folder);

    const struct {
        std::string program;
        const char* filter;
    } runs[] = {
        {KUBRIN_HOST_TESTS, "HeadlessHost*"},
        {thisProgram(), "KubrinProgramTest.*:RealGameTest.AWorldIsDrawnWithTerrainSkyHudAndACreature:"
                        "RealGameTest.TheListMarksADamagedWorldAndAHeldWorldIsNotEntered:"
                        "RealMultiplayerTest.AWindowJoinsAHeadlessHostChatsLeavesJoinsAgainAndSeesTheHostGo"},
    };
    for (const auto& [program, filter] : runs) {
        const TestRun run = runTests(program, filter, folder);
        EXPECT_EQ(run.status, 0) << program << " --gtest_filter=" << filter << "\n" << run.output;
        EXPECT_NE(run.output.find("[  PASSED  ]"), std::string::npos) << run.output;
    }
}
