/*
 * Turns the program's arguments into one HostCommandLine and makes the texts that go with it.
 * parse walks the arguments once from left to right, starting from the Window action, which an
 * accepted hosting argument turns into Host; help, version and the first mistake end the walk at
 * once. Numbers go through _parseCount and mistakes through _wrong, so `error` is filled only
 * together with Usage. Nothing here prints, exits or keeps state between calls.
 */
#include "linux/HostCommandLine.h"

#include "util/Util.h"

#include <climits>
#include <string_view>

namespace {

// A whole number of 0 or more that fits an int32; false for anything else.
bool _parseCount(std::string_view text, int32_t& count) {
    // Ten digits are as many as INT32_MAX (2147483647) has, and the cap keeps the int64 sum far
    // from overflow: it reaches 9999999999 at most. Leading zeros count too, so "00000000012" is
    // refused.
    if (text.empty() || text.size() > 10) {
        return false;
    }
    int64_t value = 0;
    for (const char c : text) {
        // A sign is not a digit, so "-1" is refused and the "no limit" value of `ticks` can come
        // only from the field's default.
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

// Starts from a fresh HostCommandLine, so options read before the mistake are dropped and the
// other fields hold their defaults.
HostCommandLine _wrong(std::string error) {
    HostCommandLine line;
    line.action = HostCommandLine::Action::Usage;
    line.error = std::move(error);
    return line;
}

} // namespace

HostCommandLine HostCommandLine::parse(int argc, const char* const* argv) {
    HostCommandLine line;
    // Kept apart from worldName, whose default "World" cannot be told from the same name given as
    // an argument.
    bool named = false;
    bool onlyNames = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (!onlyNames && argument == "--") {
            onlyNames = true;
            // Set here and not at the name, so that "--" with nothing after it hosts the default
            // world.
            line.action = Action::Host;
            continue;
        }
        // The empty branch skips the option tests and goes on to the name checks below: "--
        // --help" names a world "--help", while "-- cores 4" fails as two names.
        if (onlyNames) {
            // A name, whatever it looks like.
        } else if (argument == "--help" || argument == "-h") {
            // Returns without looking further: "--help --bogus" shows the help, but "--bogus
            // --help" has already ended as a mistake.
            line.action = Action::Help;
            return line;
        } else if (argument == "--version") {
            line.action = Action::Version;
            return line;
        } else if (argument == "--headless") {
            line.action = Action::Host;
            continue;
        } else if (argument == "--ticks") {
            // The bound is tested first, so argv[i + 1] is parsed only when it exists. The next
            // argument is taken as the number whatever it is: "--ticks --" is a mistake, not the
            // start of the names.
            if (i + 1 >= argc || !_parseCount(argv[i + 1], line.ticks)) {
                return _wrong(i + 1 >= argc ? "\"--ticks\" needs a number"
                                            : "\"--ticks\" needs a whole number, not \"" +
                                                  std::string(argv[i + 1]) + "\"");
            }
            ++i;
            line.action = Action::Host;
            continue;
        } else if (argument.starts_with("-")) {
            return _wrong("unknown option \"" + std::string(argument) +
                          "\" (put \"--\" before a world name that starts with \"-\")");
        } else if (argument == "cores") {
            if (i + 1 >= argc || !_parseCount(argv[i + 1], line.workerCount)) {
                return _wrong(i + 1 >= argc ? "\"cores\" needs a number"
                                            : "\"cores\" needs a whole number, not \"" +
                                                  std::string(argv[i + 1]) + "\"");
            }
            ++i;
            line.action = Action::Host;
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
        line.action = Action::Host;
    }
    return line;
}

// The literals join into one string, so each row carries its own line end. The 64 and the exit
// status 2 are written out here; they must follow HeadlessHost::kMaxWorkers and kUsageExitStatus
// when those change.
std::string HostCommandLine::usage() {
    return "Usage: kubrin [world name] [cores N]\n"
           "       kubrin [cores N] [--ticks N] -- [world name]\n"
           "       kubrin [world name] [cores N] --ticks N\n"
           "       kubrin --headless\n"
           "       kubrin\n"
           "       kubrin --help | --version\n"
           "\n"
           "Without arguments, opens the game in its window until the window is closed or\n"
           "Ctrl-C or SIGTERM arrives; a world in play is saved first.\n"
           "\n"
           "With a world name, cores, --ticks or --headless, hosts the world of that name\n"
           "(\"World\" when none is given) without a window, creating it when there is\n"
           "none, until Ctrl-C, SIGTERM or SIGHUP, then saves it and stops. It saves every\n"
           "minute too. Worlds are kept in\n"
           "$XDG_DATA_HOME/kubrin/games/com.lumeno/kubrinWorlds (~/.local/share when\n"
           "XDG_DATA_HOME is not set); KUBRIN_STORAGE names another folder for kubrin.\n"
           "\n"
           "  cores N     worker threads: 1 to 64 (default, or 0: one per hardware thread)\n"
           "  --ticks N   tick the world N times, as fast as it can, then save it and stop\n"
           "  --headless  host the world without a window\n"
           "  --help      show this text\n"
           "  --version   show the version\n"
           "  --          every argument after it is the world name, even one that\n"
           "              starts with \"-\"\n"
           "\n"
           "Exit status: 0 when the world was saved when it stopped, 1 when it could not\n"
           "be opened or its last save failed (or there is no display for the window), 2\n"
           "for a wrong command line.\n";
}

std::string HostCommandLine::printable(std::string_view text) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    auto escape = [&](unsigned char c) {
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    };
    for (size_t i = 0; i < text.size(); ++i) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the "< 0x20" test;
        // as unsigned they compare by value and shift to a valid index into kHex.
        const auto c = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        // Bytes 0x80 to 0x9F are escaped only after 0xC2, because they also occur inside other
        // characters: C3 80 stays whole, while C2 9B becomes "\xc2\x9b".
        if (c < 0x20 || c == 0x7F) {
            escape(c);
        } else if (c == 0xC2 && next >= 0x80 && next <= 0x9F) {
            escape(c); // U+0080 to U+009F in UTF-8
            escape(next);
            // The second byte is already written; without this step the loop would append it
            // again, raw.
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string HostCommandLine::version() {
    return "Kubrin " + Util::getGameVersionStringAlpha();
}
