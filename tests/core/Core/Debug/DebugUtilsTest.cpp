/*
 * Checks the form of log lines, the lines a failed assertion writes, and the cutting of long
 * thread names. The assertion tests swap the log's sink for one that collects lines, run the
 * failing code and compare the start or content of each line. The thread name test reads the name
 * back from the system.
 */
#include "Core/Debug/DebugUtils.h"

#include "Core/Debug/Log.h"
#include "Core/Debug/ThreadName.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// The collecting sink refers to the local list, so the previous sink must be back in place before
// this returns.
std::vector<std::string> captureLines(const std::function<void()>& action) {
    std::vector<std::string> lines;
    Log::Sink previous = Log::setSink([&](std::string_view line) { lines.emplace_back(line); });
    action();
    Log::setSink(std::move(previous));
    return lines;
}

} // namespace

TEST(LogTest, LineForm) {
    EXPECT_EQ(Log::formatLine("hello", "Tag::fn", "src/a.cpp", 12), "hello @ Tag::fn (src/a.cpp:12)\n");
}

TEST(DebugUtilsTest, AssertHandlerLinesAndReturn) {
    const auto withoutExtra =
        captureLines([] { DebugUtils::defaultAssertHandler("bad", "x > 0", nullptr, 7, "file.cpp", "fn"); });
    ASSERT_EQ(withoutExtra.size(), 3u);
    // A find that must give 0 tests for a prefix; the source path and line number that follow are
    // left open.
    EXPECT_EQ(withoutExtra[0].rfind("Assertion failed: bad @ DEFAULT_ASSERT_HANDLER (", 0), 0u);
    EXPECT_EQ(withoutExtra[1].rfind("Condition is false: x > 0 @ DEFAULT_ASSERT_HANDLER", 0), 0u);
    EXPECT_EQ(withoutExtra[2].rfind("Function: fn in file.cpp @ 7 @ DEFAULT_ASSERT_HANDLER", 0), 0u);

    const auto withEmptyExtra =
        captureLines([] { DebugUtils::defaultAssertHandler("bad", "x", "", 1, "f", "g"); });
    // A null extra text gives no line, but an empty one does: "with " and nothing after it, so
    // there are 4 lines and not 3.
    ASSERT_EQ(withEmptyExtra.size(), 4u);
    EXPECT_EQ(withEmptyExtra[2].rfind("with  @ DEFAULT_ASSERT_HANDLER", 0), 0u);
}

TEST(DebugUtilsTest, FailedCheckCarriesOn) {
    bool continued = false;
    const auto lines = captureLines([&] {
        KUBRIN_ASSERT(1 + 1 == 3, "arithmetic");
        continued = true;
    });
    EXPECT_TRUE(continued);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("arithmetic @ "), std::string::npos);
    // The log has to show the condition as written in the source, not its value.
    EXPECT_NE(lines[1].find("1 + 1 == 3"), std::string::npos);
    EXPECT_FALSE(DebugUtils::isDebuggerAttached());
}

TEST(ThreadNameTest, LongNamesAreCut) {
    struct Case {
        std::string name;
        std::string expected;
    };
    // Linux allows 16 bytes for a thread name with its ending zero, so 15 remain. The last name
    // has 14 + 2 bytes; a cut at 15 would split its two-byte character, so the whole character
    // goes.
    const std::vector<Case> cases = {
        {"Streaming 9999", "Streaming 9999"},
        {"A name much longer than fifteen", "A name much lon"},
        {"fourteen bytes\xC3\xA9", "fourteen bytes"}, // no half character
    };
    for (const Case& c : cases) {
        std::string seen;
        // A thread of its own keeps the test runner's name unchanged, and the join makes "seen"
        // ready to read.
        std::thread([&] {
            setThreadName(c.name);
            char buffer[32] = {};
            pthread_getname_np(pthread_self(), buffer, sizeof(buffer));
            seen = buffer;
        }).join();
        EXPECT_EQ(seen, c.expected);
    }
}
