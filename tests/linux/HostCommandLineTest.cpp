/*
 * Checks in-process how kubrin's arguments become an action, a world name, a worker count and a
 * tick limit, and how text is escaped for printing. Tables of argument lists go through the local
 * parse helper, and the resulting fields are compared with the expected ones. Rejected lines are
 * matched on their exact message, so rewording one means changing its row here too.
 */
#include "linux/HostCommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

HostCommandLine parse(std::vector<const char*> arguments) {
    // The parser gets the program's name first, as in main's argv: {"cores", "2"} is passed with a
    // count of 3. No null pointer follows the last entry here, so the count alone marks the end.
    arguments.insert(arguments.begin(), "kubrin");
    return HostCommandLine::parse(static_cast<int>(arguments.size()), arguments.data());
}

} // namespace

TEST(HostCommandLineTest, Hosting) {
    const struct {
        std::vector<const char*> arguments;
        std::string worldName;
        // 0 is expected both without "cores" and for an explicit "cores 0".
        int32_t workerCount;
        // Rows that leave this out expect -1, which keeps "no limit given" apart from "--ticks 0".
        int32_t ticks = -1;
    } cases[] = {
        {{"--headless"}, "World", 0},
        {{"My World"}, "My World", 0},
        {{"--headless", "My World"}, "My World", 0},
        {{"My World", "cores", "4"}, "My World", 4},
        {{"cores", "2", "Other"}, "Other", 2},
        {{"cores", "0"}, "World", 0},
        {{"--ticks", "100"}, "World", 0, 100},
        {{"Other", "--ticks", "0", "cores", "3"}, "Other", 3, 0},
        // After "--" every argument is the name.
        {{"--", "-dash"}, "-dash", 0},
        {{"cores", "2", "--", "--help"}, "--help", 2},
        {{"--ticks", "5", "--", "cores"}, "cores", 0, 5},
        {{"--"}, "World", 0},
    };
    for (const auto& c : cases) {
        const HostCommandLine line = parse(c.arguments);
        SCOPED_TRACE(c.worldName + " " + std::to_string(c.workerCount));
        EXPECT_EQ(line.action, HostCommandLine::Action::Host) << line.error;
        EXPECT_EQ(line.worldName, c.worldName);
        EXPECT_EQ(line.workerCount, c.workerCount);
        EXPECT_EQ(line.ticks, c.ticks);
    }
}

TEST(HostCommandLineTest, NoArgumentsOpenTheWindow) {
    EXPECT_EQ(parse({}).action, HostCommandLine::Action::Window);
}

TEST(HostCommandLineTest, HelpAndVersionWinOverEverythingElse) {
    EXPECT_EQ(parse({"--help"}).action, HostCommandLine::Action::Help);
    EXPECT_EQ(parse({"-h"}).action, HostCommandLine::Action::Help);
    // Help wins although an unknown option follows it; "--bogus" alone gives Usage.
    EXPECT_EQ(parse({"World", "--help", "--bogus"}).action, HostCommandLine::Action::Help);
    EXPECT_EQ(parse({"--version"}).action, HostCommandLine::Action::Version);
    EXPECT_EQ(HostCommandLine::version(), "Kubrin v0.12.0 alpha");
    const std::string usage = HostCommandLine::usage();
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(usage.rfind("Usage: kubrin [world name] [cores N]\n", 0), 0u) << usage;
    EXPECT_TRUE(usage.ends_with("\n"));
}

TEST(HostCommandLineTest, AWrongCommandLineSaysWhat) {
    const struct {
        std::vector<const char*> arguments;
        // A number too large for int32_t, such as 99999999999, gets the same message as text that
        // is no number.
        std::string error;
    } cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\" (put \"--\" before a world name that starts with \"-\")"},
        {{"-"}, "unknown option \"-\" (put \"--\" before a world name that starts with \"-\")"},
        {{"one", "two", "three"},
         "one world name only: \"one\" and \"two\" (quote a name that holds spaces)"},
        {{""}, "the world name is empty"},
        {{"cores"}, "\"cores\" needs a number"},
        {{"cores", "many"}, "\"cores\" needs a whole number, not \"many\""},
        {{"cores", "-1"}, "\"cores\" needs a whole number, not \"-1\""},
        {{"cores", "99999999999"}, "\"cores\" needs a whole number, not \"99999999999\""},
        {{"--ticks"}, "\"--ticks\" needs a number"},
        {{"--ticks", "-5"}, "\"--ticks\" needs a whole number, not \"-5\""},
        {{"--ticks", "1e3"}, "\"--ticks\" needs a whole number, not \"1e3\""},
        {{"--ticks=5"},
         "unknown option \"--ticks=5\" (put \"--\" before a world name that starts with \"-\")"},
    };
    for (const auto& c : cases) {
        const HostCommandLine line = parse(c.arguments);
        EXPECT_EQ(line.action, HostCommandLine::Action::Usage) << c.error;
        EXPECT_EQ(line.error, c.error);
    }
    EXPECT_EQ(HostCommandLine::kUsageExitStatus, 2);
}

TEST(HostCommandLineTest, PrintableEscapesControlCharactersOnly) {
    EXPECT_EQ(HostCommandLine::printable("Ada's W\xc3\xb6rld 1"), "Ada's W\xc3\xb6rld 1");
    EXPECT_EQ(HostCommandLine::printable("a\nb\rc\x1b[2Jd\x7f"), "a\\x0ab\\x0dc\\x1b[2Jd\\x7f");
    // The literal is split because a hex escape takes in every hex digit after it: "\x9b31m" would
    // read 9b31 as one value. Both UTF-8 bytes of U+009B are escaped.
    EXPECT_EQ(HostCommandLine::printable("\xc2\x9b"
                                         "31m"),
              "\\xc2\\x9b31m")
        << "the C1 escape";
    // U+00A0 is the first code point past the C1 controls, so it stays unchanged.
    EXPECT_EQ(HostCommandLine::printable("\xc2\xa0"), "\xc2\xa0");
    // The length is passed because the string would otherwise end at the null byte.
    EXPECT_EQ(HostCommandLine::printable(std::string("\0x", 2)), "\\x00x");
}
