/*
 * Two producer threads push key records, each under its own key code, while the test's thread
 * pumps them into the shared KeyInput queue. One pass over that queue then counts the events per
 * key code and checks that their states alternate.
 */
#include "linux/PlatformInput_Linux.h"

#include "Input/KeyInput.h"
#include "support/InputTestDoubles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

class NoGamePad : public GamePadStateSource {
public:
    bool read(GamePadState&) override { return false; }
};

// Records pushed from two threads while the frame drains: every record
// arrives once, each thread's in its own order.
TEST(PlatformInput_LinuxStressTest, RecordsPushedFromOtherThreadsArriveWholeAndInOrder) {
    resetInputQueues();
    PlatformInput_Linux input(std::make_unique<NoGamePad>());
    constexpr int kPerThread = 20000;
    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 2; ++thread) {
        threads.emplace_back([&, thread] {
            for (int i = 0; i < kPerThread; ++i) {
                input._pushInputEvent(PlatformInputRecord::key(static_cast<uint8_t>(thread), (i & 1) != 0));
            }
            finished.fetch_add(1);
        });
    }
    while (finished.load() < 2) {
        input._pumpInput();
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // The loop may end with records pushed after its last pump began, so one more pump after the
    // joins collects them before counting.
    input._pumpInput();

    std::vector<int32_t> count(2, 0);
    bool ordered = true;
    for (const KeyInputEvent& event : KeyInput.events) {
        int32_t& seen = count[static_cast<size_t>(event.keyCode)];
        // Push i carries state i & 1, so the event seen after 5 others must have state 1.
        ordered = ordered && event.state == (seen & 1);
        ++seen;
    }
    EXPECT_TRUE(ordered);
    EXPECT_EQ(count[0], kPerThread);
    EXPECT_EQ(count[1], kPerThread);
    resetInputQueues();
}

} // namespace
