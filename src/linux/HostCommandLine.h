#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The command line of the kubrin program:
//
//     kubrin
//     kubrin --headless [world name] [cores N] [--ticks N]
//     kubrin [world name] [cores N] [--ticks N]
//     kubrin --help | --version
//
// Without arguments the game opens in its window. "--headless", a world
// name, "cores" or "--ticks" host a world without a window instead. At most
// one world name, which must not be empty; "cores" takes a whole number of 0
// or more (0: one worker per hardware thread); "--ticks" takes a whole
// number of 0 or more, the ticks to run before the world is saved and the
// program stops. Any other argument that begins with "-" is an unknown
// option, except after "--": every argument after it is a world name.
struct HostCommandLine {
    enum class Action {
        // The game in its window.
        Window,
        // A world hosted without a window.
        Host,
        Help,
        Version,
        // The command line is wrong: `error` says how; print the usage and
        // exit with kUsageExitStatus.
        Usage,
    };
    static constexpr int kUsageExitStatus = 2;

    static HostCommandLine parse(int argc, const char* const* argv);
    // The text --help prints, ending in a line end.
    static std::string usage();
    // "Kubrin v0.12.0 alpha".
    static std::string version();
    // The text as a terminal may show it: control characters (line ends,
    // escapes, the C1 controls) as "\xNN", everything else unchanged.
    static std::string printable(std::string_view text);

    Action action = Action::Window;
    std::string worldName = "World";
    int32_t workerCount = 0;
    // -1: no limit.
    int32_t ticks = -1;
    std::string error;
};
