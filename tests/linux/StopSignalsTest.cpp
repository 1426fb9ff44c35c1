#include "linux/StopSignals.h"

#include <gtest/gtest.h>

#include <csignal>

// A closed terminal (SIGHUP) stops the host as Ctrl-C and SIGTERM do.
TEST(StopSignalsTest, HangUpAsksToStop) {
    StopSignals::install();
    EXPECT_FALSE(StopSignals::requested().load());
    ASSERT_EQ(std::raise(SIGHUP), 0);
    EXPECT_TRUE(StopSignals::requested().load());
    EXPECT_EQ(StopSignals::received(), SIGHUP);
    ASSERT_EQ(std::raise(SIGTERM), 0); // the first one is kept
    EXPECT_EQ(StopSignals::received(), SIGHUP);
}
