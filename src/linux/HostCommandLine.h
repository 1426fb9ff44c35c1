#pragma once

#include <cstdint>
#include <string>

// The command line of the kubrin program:
//
//     kubrin [world name] [cores N] [--ticks N]
//     kubrin --help | --version
//
// At most one world name, which must not be empty; "cores" takes a whole
// number of 0 or more (0: one worker per hardware thread); "--ticks" takes a
// whole number of 0 or more, the ticks to run before the world is saved and
// the program stops. Any other argument that begins with "-" is an unknown
// option.
struct HostCommandLine {
    enum class Action {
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

    Action action = Action::Host;
    std::string worldName = "World";
    int32_t workerCount = 0;
    // -1: no limit.
    int32_t ticks = -1;
    std::string error;
};
