#include "linux/HostCommandLine.h"

#include "util/Util.h"

#include <climits>
#include <string_view>

namespace {

// A whole number of 0 or more that fits an int32; false for anything else.
bool _parseCount(std::string_view text, int32_t& count) {
    if (text.empty() || text.size() > 10) {
        return false;
    }
    int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    if (value > INT32_MAX) {
        return false;
    }
    count = static_cast<int32_t>(value);
    return true;
}

HostCommandLine _wrong(std::string error) {
    HostCommandLine line;
    line.action = HostCommandLine::Action::Usage;
    line.error = std::move(error);
    return line;
}

} // namespace

HostCommandLine HostCommandLine::parse(int argc, const char* const* argv) {
    HostCommandLine line;
    bool named = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            line.action = Action::Help;
            return line;
        }
        if (argument == "--version") {
            line.action = Action::Version;
            return line;
        }
        if (argument == "--ticks") {
            if (i + 1 >= argc || !_parseCount(argv[i + 1], line.ticks)) {
                return _wrong(i + 1 >= argc ? "\"--ticks\" needs a number"
                                            : "\"--ticks\" needs a whole number, not \"" +
                                                  std::string(argv[i + 1]) + "\"");
            }
            ++i;
            continue;
        }
        if (argument.starts_with("-")) {
            return _wrong("unknown option \"" + std::string(argument) + "\"");
        }
        if (argument == "cores") {
            if (i + 1 >= argc || !_parseCount(argv[i + 1], line.workerCount)) {
                return _wrong(i + 1 >= argc ? "\"cores\" needs a number"
                                            : "\"cores\" needs a whole number, not \"" +
                                                  std::string(argv[i + 1]) + "\"");
            }
            ++i;
            continue;
        }
        if (named) {
            return _wrong("one world name only: \"" + line.worldName + "\" and \"" + std::string(argument) +
                          "\" (quote a name that holds spaces)");
        }
        if (argument.empty()) {
            return _wrong("the world name is empty");
        }
        line.worldName = argument;
        named = true;
    }
    return line;
}

std::string HostCommandLine::usage() {
    return "Usage: kubrin [world name] [cores N]\n"
           "       kubrin [world name] [cores N] --ticks N\n"
           "       kubrin --help | --version\n"
           "\n"
           "Hosts the world of that name (\"World\" when none is given) without a window,\n"
           "creating it when there is none, until Ctrl-C, SIGTERM or SIGHUP, then saves it\n"
           "and stops. It saves every minute too. Worlds are kept in\n"
           "$XDG_DATA_HOME/kubrin/games/com.lumeno/kubrinWorlds (~/.local/share when\n"
           "XDG_DATA_HOME is not set); KUBRIN_STORAGE names another folder for kubrin.\n"
           "\n"
           "  cores N     worker threads: 1 to 64 (default, or 0: one per hardware thread)\n"
           "  --ticks N   tick the world N times, as fast as it can, then save it and stop\n"
           "  --help      show this text\n"
           "  --version   show the version\n"
           "\n"
           "Exit status: 0 when the world was saved when it stopped, 1 when it could not\n"
           "be opened or its last save failed, 2 for a wrong command line.\n";
}

std::string HostCommandLine::version() {
    return "Kubrin " + Util::getGameVersionStringAlpha();
}
