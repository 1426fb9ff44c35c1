/*
 * Checks the lap arithmetic, the printed report and the five-lap ring without sleeping. The tests
 * move a watch's start time into the past and then stop it, so a lap of 1.5 s costs no real time
 * and a tolerance of 0.05 s covers the code in between. Tests that read printed text swap the log
 * sink for their own scope.
 */
#include "Core/Timing/Stopwatch.h"

#include "Core/Debug/Log.h"
#include "Core/Timing/Timing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Collects log lines for the duration of a test.
class LogCapture {
public:
    // The sink captures this, so the object must stay at its address while installed. setSink
    // hands back the sink it replaces, which the destructor restores.
    LogCapture() {
        previous = Log::setSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { Log::setSink(std::move(previous)); }

    std::vector<std::string> lines;

private:
    Log::Sink previous;
};

// Starts a lap that began `seconds` ago.
void startLapAgo(Stopwatch& watch, double seconds) {
    watch.startTime = Timing::getTimeS() - seconds;
}

} // namespace

TEST(TimingTest, ClockIsMonotonic) {
    const double a = Timing::getTimeS();
    const double b = Timing::getTimeS();
    EXPECT_GE(a, 0.0);
    EXPECT_GE(b, a);
}

TEST(StopwatchTest, StopWithoutStartChangesNothing) {
    LogCapture log;
    Stopwatch watch;
    EXPECT_EQ(watch.stop(), 0.0);
    EXPECT_EQ(watch.count, 0);
    watch.print("idle");
    EXPECT_TRUE(log.lines.empty());
}

TEST(StopwatchTest, PrintFormat) {
    LogCapture log;
    Stopwatch watch;
    // The average is 2.0 s * 1000 / 2 laps = 1000 ms, which prints as 1e+03.
    watch.count = 2;
    watch.total = 2.0;
    watch.last = 1.5;
    watch.max = 1.5;
    watch.print("laps");
    ASSERT_EQ(log.lines.size(), 1u);
    // rfind at position 0 is a starts-with check, so the text after the open bracket is not
    // compared.
    EXPECT_EQ(log.lines[0].rfind(
                  "laps\tTime (AVGms/LTs(MAXs)/TTs, C) : 1e+03/1.5(1.5)/2, 2 @ Stopwatch::print (", 0),
              0u)
        << log.lines[0];
}

TEST(StopwatchTest, LapsAccumulate) {
    Stopwatch watch;
    startLapAgo(watch, 0.5);
    const double afterFirst = watch.stop();
    EXPECT_NEAR(afterFirst, 0.5, 0.05);
    EXPECT_EQ(watch.startTime, -1.0);
    startLapAgo(watch, 1.5);
    EXPECT_NEAR(watch.stop(), 2.0, 0.05);
    EXPECT_EQ(watch.count, 2);
    EXPECT_NEAR(watch.max, 1.5, 0.05);
    EXPECT_NEAR(watch.last, 1.5, 0.05);
}

TEST(StopwatchTest, StopContinueLeavesNoGap) {
    Stopwatch watch;
    startLapAgo(watch, 1.0);
    watch.stopContinue();
    const double secondStart = watch.startTime;
    EXPECT_GE(secondStart, 0.0);
    watch.stopContinue();
    EXPECT_EQ(watch.count, 2);
    // The second lap began where the first ended.
    EXPECT_NEAR(watch.total, watch.startTime - (secondStart - 1.0), 0.05);
}

TEST(StopwatchNLastTest, RingKeepsTheLastFiveLaps) {
    LogCapture log;
    StopwatchNLast one;
    startLapAgo(one, 1.0);
    one.stop();
    // The sum is divided by five even after a single lap: 1 s * 1000 / 5 = 200 ms.
    one.print("one");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("one\tTime (AVGms for the last 5 runs): 200"), std::string::npos)
        << log.lines[0];

    StopwatchNLast six;
    for (int lap = 1; lap <= 6; ++lap) {
        startLapAgo(six, lap);
        six.stop();
    }
    // The sixth lap overwrites the first, leaving 2 to 6 s. Sorting makes the check independent of
    // ring position. The sum of 20 s gives the 4000 ms average below.
    std::vector<double> held(six.laps.begin(), six.laps.end());
    std::sort(held.begin(), held.end());
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(held[i], i + 2, 0.05);
    }
    EXPECT_NEAR(six.ringSum * 1000 / six.n, 4000, 50);

    // A stop while not running enters the last lap again.
    const double last = six.last;
    six.stop();
    EXPECT_EQ(six.laps[six.ringIndex], last);
}
